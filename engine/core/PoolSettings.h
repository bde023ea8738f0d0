#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"

namespace engine {

// One template's pool: how many copies to make up front and how many to keep waiting at most (0: any).
struct PoolEntry {
    Handle<GameObject> prefab;
    int preload = 0;
    int capacity = 0;
};

// Pools set up from data: {"type": "PoolSettings", "pools": [{"prefab": {"template": "Spark"},
// "preload": 4, "capacity": 8}]}.
class PoolSettings : public ScriptableObject {
public:
    std::vector<PoolEntry> pools;
};

}  // namespace engine
