#pragma once

#include "engine/core/Component.h"

namespace engine {

class RagdollAnimator;
class Rigidbody;

// Marks one physical bone of a ragdoll and leads back to its owner; the ragdoll puts it on each bone.
class RagdollBone : public Component {
public:
    Handle<RagdollAnimator> owner;
    int index = -1;

    Rigidbody* body() const;
};

}  // namespace engine
