#pragma once

#include "engine/core/MonoBehaviour.h"

// The game's component base: every script component derives from it.
class QzMonoBehaviour : public engine::MonoBehaviour {
public:
    // Hooks for pooled objects; nothing calls them (pools use OnEnable/OnDisable).
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};
