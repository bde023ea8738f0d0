#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/anim/IKConstraintControllerBase.h"

namespace engine {
class TwoBoneIKConstraint;
}

// The same for a set of two-bone constraints that always go together (both arms, say).
class TwoBoneIKConstraintGroupController : public IKConstraintControllerBase {
public:
    std::vector<engine::Handle<engine::TwoBoneIKConstraint>> constraints;

    void Enable() override { _weight = 1.0f; }
    void Disable() override { _weight = 0.0f; }
    float weight() const { return _weight; }

    void Update() override;

private:
    float _weight = 0.0f;
};
