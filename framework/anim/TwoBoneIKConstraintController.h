#pragma once

#include "engine/core/Handle.h"
#include "framework/anim/IKConstraintControllerBase.h"

namespace engine {
class TwoBoneIKConstraint;
}

// Holds one two-bone constraint at its weight every frame, so clips cannot drift it.
class TwoBoneIKConstraintController : public IKConstraintControllerBase {
public:
    engine::Handle<engine::TwoBoneIKConstraint> constraint;

    void Enable() override { _weight = 1.0f; }
    void Disable() override { _weight = 0.0f; }
    float weight() const { return _weight; }

    void Update() override;

private:
    float _weight = 0.0f;
};
