#pragma once

#include <cstdint>
#include <unordered_map>

#include "framework/core/Singleton.h"

namespace engine {
class GameObject;
}

// Moves object trees into another layer for a while and back: each object remembers its own layer
// from before the first move that reached it.
class LayerManager : public QzSingletonDestroy<LayerManager> {
public:
    void SetLayer(engine::GameObject* go, int layer);
    void ResetLayer(engine::GameObject* go);

private:
    std::unordered_map<int64_t, int> _defaultLayerMap;  // by instance id
};
