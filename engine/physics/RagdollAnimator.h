#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class RagdollBone;
class Rigidbody;
class Transform;

enum class RagdollState { Standing = 0, Falling = 1 };

// Stands in for the active-ragdoll animation library. The bones (the first is the pelvis) each carry
// a body and a collider set by the designer; the ragdoll marks them, puts them on its layer and joins
// each to the nearest bone above it. The blend weighs the animated pose (0) against the physical body
// (1): at 0 the bodies are kinematic and follow the bone transforms; above 0 they are simulated and
// muscles pull each bone towards the target pose with the muscle power, the pelvis too while standing.
// While the blend is below 1 an extra pull of (1 - blend) draws the body back to the pose.
class RagdollAnimator : public Component {
public:
    std::vector<Handle<Transform>> bones;
    Handle<Transform> root;  // null: this object's transform
    std::string ragdollLayer = "Ragdoll";
    float muscleSpring = 0.3f;                   // share of the pose error closed per step at full power
    Vector3 pelvisForward = Vector3::forward();  // pelvis-local axis out of the belly

    float blend() const { return _blend; }
    void SetBlend(float blend);
    bool isRagdollEnabled() const { return _blend > 0.0f; }
    // Takes the bones' current pose as the pose the muscles aim for, and stops the bodies.
    void MatchBonesToPose();

    RagdollState state() const { return _state; }
    void SwitchToFalling();
    void SwitchToStanding();
    float musclePower() const { return _musclePower; }
    // Linear fade over scaled fixed-step time; 0 s sets it at once.
    void FadeMusclePower(float target, float seconds);

    // A velocity change spread evenly over the fixed steps of `duration` (one step for 0).
    void Hit(RagdollBone& bone, const Vector3& velocity, float duration);
    void AddForceAllBones(const Vector3& velocity, float duration);
    // Pulls a body towards a point, or turns it towards a rotation; multiplier 1 gets there in a step.
    void MoveTowards(Rigidbody& body, const Vector3& target, float multiplier);
    void RotateTowards(Rigidbody& body, const Quaternion& target, float multiplier);

    // Face down when the pelvis's forward axis points below the horizon.
    bool IsFaceDown() const;
    Transform* rootTransform() const;
    Rigidbody* pelvis() const;
    RagdollBone* BoneOf(const Transform& t) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    struct Impact {
        Handle<Rigidbody> body;
        Vector3 perStep;
        int stepsLeft = 0;
    };
    struct Target {
        Quaternion local;        // bone rotation relative to its parent bone (pelvis: relative to root)
        Vector3 pelvisPosition;  // pelvis only, relative to root
        Vector3 localPosition;   // the others, in their parent transform
    };

    template <class F>
    void Notify(F&& call);
    void ApplyKinematic(bool kinematic);
    int ParentBone(int index) const;
    void Pull(float strength, bool includePelvis);

    float _blend = 0.0f;
    RagdollState _state = RagdollState::Standing;
    float _musclePower = 1.0f;
    float _fadeFrom = 1.0f, _fadeTo = 1.0f, _fadeTime = 0.0f, _fadeElapsed = 0.0f;
    std::vector<Target> _targets;
    std::vector<Impact> _impacts;
    std::vector<int> _joints;
};

}  // namespace engine
