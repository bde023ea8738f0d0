#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

// Scales a set of transforms at once; scene events call SetLocalScale.
class TransformHelper : public engine::MonoBehaviour {
public:
    // Every present target gets `newScale` on all three axes.
    void SetLocalScale(float newScale);

private:
    friend struct TransformHelperFields;
    std::vector<engine::Handle<engine::Transform>> _targetTransforms;
};
