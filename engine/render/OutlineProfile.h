#pragma once

#include "engine/core/ScriptableObject.h"
#include "engine/math/Color.h"

namespace engine {

// A look for the outline highlight, as a data asset (assets/config/<name>.json, type "OutlineProfile").
class OutlineProfile : public ScriptableObject {
public:
    float strength = 1.0f;
    float overlay = 0.0f;
    Color color = Color::white();
    bool ignoreObjectVisibility = false;
};

}  // namespace engine
