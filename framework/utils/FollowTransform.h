#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/QzMonoBehaviour.h"

namespace engine {
class Transform;
}

// Keeps this object on a point of another one every frame (IK targets riding a board, say): the
// target's position plus a world offset, or a point in the target's own frame.
class FollowTransform : public QzMonoBehaviour {
public:
    engine::Handle<engine::Transform> target;
    engine::Vector3 offset;
    bool isWorldSpace = false;
    bool followRotation = false;

    // Null stops the following; the object stays where it is.
    void SetTarget(engine::Transform* newTarget);

    void Update() override;
};
