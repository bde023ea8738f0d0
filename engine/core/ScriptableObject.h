#pragma once

#include "engine/core/Object.h"

namespace engine {

// A data asset (configuration, profile, event channel): one shared, mutable instance per asset name
// and run, loaded from assets/config/<name>.json.
class ScriptableObject : public Object {
public:
    // Runs once after the asset's values are read.
    virtual void OnEnable() {}
};

}  // namespace engine
