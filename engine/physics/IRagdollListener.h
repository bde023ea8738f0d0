#pragma once

namespace engine {

class RagdollAnimator;

// Components on a ragdoll's object that play clips when it starts up and changes state.
class IRagdollListener {
public:
    virtual ~IRagdollListener() = default;
    virtual void OnRagdollStart(RagdollAnimator& /*ragdoll*/) {}
    virtual void OnRagdollFall(RagdollAnimator& /*ragdoll*/) {}
    virtual void OnRagdollGetUp(RagdollAnimator& /*ragdoll*/) {}
};

}  // namespace engine
