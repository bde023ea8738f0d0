#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// The inactive copies of one template, waiting to be spawned again. PoolManager fills and empties it.
class ObjectPool {
public:
    // Most copies kept waiting; 0 keeps any number. Copies despawned into a full pool are destroyed.
    int capacity = 0;

    // A waiting copy that is still alive, or null.
    GameObject* TakeFree();
    // False when the pool is full.
    bool Keep(GameObject* copy);
    bool full() const;
    // Waiting copies still alive.
    int freeCount() const;

private:
    std::vector<Handle<GameObject>> _free;
};

}  // namespace engine
