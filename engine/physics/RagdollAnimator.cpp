/*
 * Drives a ragdoll by steering its bone bodies with velocity changes. Awake marks the bones and
 * records the target pose, OnEnable joins the bodies, and SetBlend records the pose again whenever
 * it releases them from kinematic. FixedUpdate then advances the power fade, spends queued impacts
 * and calls Pull, which turns each bone towards its entry in _targets. That list runs parallel to
 * bones, index for index, so both must keep the same order. State changes reach listeners on the
 * same object through Notify.
 */
#include "engine/physics/RagdollAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/physics/IRagdollListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollBone.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
const EnumRegistration<RagdollState> stateNames({{"Standing", 0}, {"Falling", 1}});

// A namespace-scope constant, so the registration runs during static initialisation and not from a
// call.
const TypeRegistration<RagdollAnimator> registration("RagdollAnimator", [](auto& t) {
    t.Field("bones", &RagdollAnimator::bones)
        .Field("root", &RagdollAnimator::root)
        .Field("ragdollLayer", &RagdollAnimator::ragdollLayer)
        .Field("muscleSpring", &RagdollAnimator::muscleSpring)
        .Field("pelvisForward", &RagdollAnimator::pelvisForward)
        .Method("SetBlend", &RagdollAnimator::SetBlend)
        .Method("SwitchToFalling", &RagdollAnimator::SwitchToFalling)
        .Method("SwitchToStanding", &RagdollAnimator::SwitchToStanding)
        .Method("MatchBonesToPose", &RagdollAnimator::MatchBonesToPose);
});

// Callers divide by this, so a zero or negative fixed step falls back to 0.02 s.
float Step() {
    const float dt = Time::fixedDeltaTime();
    return dt > 0.0f ? dt : 0.02f;
}

// Rotation taking `from` to `to`, as an angular velocity over dt.
Vector3 TurnRate(const Quaternion& from, const Quaternion& to, float dt) {
    Quaternion q = to * Quaternion::Inverse(from);
    // q and -q are the same rotation; keeping w at or above 0 picks the turn of at most 180
    // degrees.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const float s = std::sqrt(std::max(1.0f - q.w * q.w, 0.0f));
    // With almost no turn left the axis is undefined, and dividing by s would blow up.
    if (s < 1e-6f) return Vector3::zero();
    // Rounding can push w just above 1, where acos gives NaN. A quarter turn has w = 0.707, so the
    // angle is 1.571, and over 0.02 s the rate is about 78.5 rad/s.
    const float angle = 2.0f * std::acos(std::min(q.w, 1.0f));
    return Vector3(q.x / s, q.y / s, q.z / s) * (angle / dt);
}
}  // namespace

Transform* RagdollAnimator::rootTransform() const {
    Transform* r = root.get();
    return r ? r : transform();
}

Rigidbody* RagdollAnimator::pelvis() const {
    Transform* t = bones.empty() ? nullptr : bones.front().get();
    return t ? t->gameObject()->GetComponent<Rigidbody>() : nullptr;
}

// Null also for a bone marked by another ragdoll, so callers only reach bones of this one.
RagdollBone* RagdollAnimator::BoneOf(const Transform& t) const {
    RagdollBone* bone = t.gameObject()->GetComponent<RagdollBone>();
    return bone && bone->owner.get() == this ? bone : nullptr;
}

// Walks up the hierarchy to the nearest ancestor in the list, stepping over transforms that are
// not bones. Returns -1 for an empty entry or a bone with no listed ancestor; index must be within
// bones.
int RagdollAnimator::ParentBone(int index) const {
    const Transform* t = bones[static_cast<size_t>(index)].get();
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
        for (size_t j = 0; j < bones.size(); ++j)
            if (bones[j].get() == p) return static_cast<int>(j);
    return -1;
}

void RagdollAnimator::Awake() {
    const int layer = LayerMask::NameToLayer(ragdollLayer);
    if (layer < 0)
        Debug::LogWarning("RagdollAnimator on \"" + gameObject()->name() + "\": no layer named \"" +
                          ragdollLayer + "\"; bones keep their layers");
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* t = bones[i].get();
        if (!t) continue;
        GameObject* go = t->gameObject();
        if (!go->GetComponent<Rigidbody>())
            Debug::LogWarning("RagdollAnimator on \"" + gameObject()->name() + "\": bone \"" + go->name() +
                              "\" has no body; it will not move");
        RagdollBone* bone = go->GetComponent<RagdollBone>();
        // A marker already on the object is reused and its owner and index are overwritten.
        if (!bone) bone = go->AddComponent<RagdollBone>();
        bone->owner = this;
        bone->index = static_cast<int>(i);
        if (layer >= 0) go->SetLayer(layer);
    }
    // Matches the starting blend of 0; SetBlend only changes the kinematic flag when the blend
    // crosses zero.
    ApplyKinematic(true);
    MatchBonesToPose();
}

void RagdollAnimator::OnEnable() {
    auto& world = Engine::Current().Service<PhysicsWorld>();
    for (size_t i = 0; i < bones.size(); ++i) {
        const int parent = ParentBone(static_cast<int>(i));
        Transform* t = bones[i].get();
        Transform* p = parent >= 0 ? bones[static_cast<size_t>(parent)].get() : nullptr;
        Rigidbody* a = t ? t->gameObject()->GetComponent<Rigidbody>() : nullptr;
        Rigidbody* b = p ? p->gameObject()->GetComponent<Rigidbody>() : nullptr;
        // A joint needs a body at both ends, so a bone without a parent bone gets none. The anchor
        // is the child's own position, which makes the child pivot about its origin.
        if (a && b) _joints.push_back(world.AddJoint(*a, *b, t->position()));
    }
}

void RagdollAnimator::OnDisable() {
    if (auto* world = Engine::Current().FindService<PhysicsWorld>())
        for (int id : _joints)
            world->RemoveJoint(id);
    // Cleared even when the service is gone, so the next enable starts with no stale ids.
    _joints.clear();
}

void RagdollAnimator::Start() {
    Notify([this](IRagdollListener& l) { l.OnRagdollStart(*this); });
}

template <class F>
void RagdollAnimator::Notify(F&& call) {
    // Handles are gathered before any call because a listener may add or remove components, which
    // would upset a loop over the live list.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject()->components())
        receivers.emplace_back(c.get());
    for (const Handle<Component>& h : receivers)
        if (auto* listener = dynamic_cast<IRagdollListener*>(h.get())) call(*listener);
}

void RagdollAnimator::ApplyKinematic(bool kinematic) {
    for (const Handle<Transform>& h : bones)
        if (Transform* t = h.get())
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) rb->isKinematic = kinematic;
}

void RagdollAnimator::MatchBonesToPose() {
    // One target per entry, empty entries included, keeps the indices aligned with bones.
    _targets.assign(bones.size(), Target{});
    const Transform* r = rootTransform();
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* t = bones[i].get();
        if (!t) continue;
        const int parent = ParentBone(static_cast<int>(i));
        const Transform* p = parent >= 0 ? bones[static_cast<size_t>(parent)].get() : nullptr;
        // Storing the rotation relative to the parent bone lets a limb keep its pose while the
        // body above it turns; a bone without a parent is measured from the root.
        const Quaternion base = p ? p->rotation() : r->rotation();
        _targets[i].local = Quaternion::Inverse(base) * t->rotation();
        if (i == 0) _targets[i].pelvisPosition = r->InverseTransformPoint(t->position());
        _targets[i].localPosition = t->localPosition();
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) {
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
        }
    }
}

void RagdollAnimator::SetBlend(float value) {
    // NaN and infinity count as 0, the animated pose. Only crossing zero does work below: going
    // from 0.3 to 0.8 just stores the new weight.
    value = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f;
    const bool wasOn = _blend > 0.0f;
    _blend = value;
    if (!wasOn && _blend > 0.0f) {
        // The pose is recorded before the bodies are released, so the muscles aim for the pose
        // held at that moment.
        MatchBonesToPose();
        ApplyKinematic(false);
    } else if (wasOn && _blend == 0.0f) {
        // Back on the animated pose: bones follow their transforms again.
        ApplyKinematic(true);
        const Transform* r = rootTransform();
        // Each rotation builds on the parent bone's current one, so the list must hold parents
        // before their children.
        for (size_t i = 0; i < bones.size() && i < _targets.size(); ++i) {
            Transform* t = bones[i].get();
            if (!t) continue;
            const int parent = ParentBone(static_cast<int>(i));
            const Transform* p = parent >= 0 ? bones[static_cast<size_t>(parent)].get() : nullptr;
            t->SetRotation((p ? p->rotation() : r->rotation()) * _targets[i].local);
            if (i == 0)
                t->SetPosition(r->TransformPoint(_targets[i].pelvisPosition));
            else
                t->SetLocalPosition(_targets[i].localPosition);
        }
    }
}

void RagdollAnimator::SwitchToFalling() {
    if (_state == RagdollState::Falling) return;
    // Set before the listeners run, so one that reads state() sees the new value. The early return
    // above means they hear of a change once.
    _state = RagdollState::Falling;
    Notify([this](IRagdollListener& l) { l.OnRagdollFall(*this); });
}

void RagdollAnimator::SwitchToStanding() {
    if (_state == RagdollState::Standing) return;
    _state = RagdollState::Standing;
    Notify([this](IRagdollListener& l) { l.OnRagdollGetUp(*this); });
}

void RagdollAnimator::FadeMusclePower(float target, float seconds) {
    // A non-finite target holds the present power and a negative one becomes 0. There is no upper
    // limit here; FixedUpdate clamps the product with muscleSpring.
    target = std::isfinite(target) ? std::max(target, 0.0f) : _musclePower;
    // Starting from the present power lets a new fade replace a running one without a jump.
    _fadeFrom = _musclePower;
    _fadeTo = target;
    _fadeElapsed = 0.0f;
    _fadeTime = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    if (_fadeTime == 0.0f) _musclePower = target;
}

void RagdollAnimator::Hit(RagdollBone& bone, const Vector3& velocity, float duration) {
    Rigidbody* body = bone.body();
    if (!body || bone.owner.get() != this) return;
    // At a 0.02 s step, 0.1 s gives 5 steps, so a velocity of 10 is added as 2 per step. Durations
    // that round to 0 steps still get one.
    const int steps = std::max(1, static_cast<int>(std::lround(std::max(duration, 0.0f) / Step())));
    _impacts.push_back({body, velocity / static_cast<float>(steps), steps});
}

void RagdollAnimator::AddForceAllBones(const Vector3& velocity, float duration) {
    for (const Handle<Transform>& h : bones)
        if (Transform* t = h.get())
            if (RagdollBone* bone = BoneOf(*t)) Hit(*bone, velocity, duration);
}

// Finds the velocity that would cover the gap in one step and adds a share of the difference. A
// target 0.1 away at 0.02 s wants 5; a body already moving at 1 with multiplier 0.5 gains 2.
void RagdollAnimator::MoveTowards(Rigidbody& body, const Vector3& target, float multiplier) {
    const float k = Mathf::Clamp01(multiplier);
    const Vector3 wanted = (target - body.position()) / Step();
    body.AddForce((wanted - body.velocity()) * k, ForceMode::VelocityChange);
}

// The same scheme as MoveTowards, with the turn rate in place of the linear velocity.
void RagdollAnimator::RotateTowards(Rigidbody& body, const Quaternion& target, float multiplier) {
    const float k = Mathf::Clamp01(multiplier);
    const Vector3 wanted = TurnRate(body.rotation(), target, Step());
    body.AddTorque((wanted - body.angularVelocity()) * k, ForceMode::VelocityChange);
}

// False when there is no pelvis, and also when the axis is exactly level.
bool RagdollAnimator::IsFaceDown() const {
    const Transform* t = bones.empty() ? nullptr : bones.front().get();
    if (!t) return false;
    return Vector3::Dot(t->rotation() * pelvisForward, Vector3::down()) > 0.0f;
}

// Turns each simulated bone towards its parent's current rotation combined with the stored local
// one. Only the pelvis is also drawn to a position; the joints carry the other bones along.
void RagdollAnimator::Pull(float strength, bool includePelvis) {
    if (strength <= 0.0f) return;
    const Transform* r = rootTransform();
    for (size_t i = 0; i < bones.size() && i < _targets.size(); ++i) {
        Transform* t = bones[i].get();
        Rigidbody* rb = t ? t->gameObject()->GetComponent<Rigidbody>() : nullptr;
        if (!rb || rb->isKinematic) continue;
        const int parent = ParentBone(static_cast<int>(i));
        const Transform* p = parent >= 0 ? bones[static_cast<size_t>(parent)].get() : nullptr;
        if (i == 0 && !includePelvis) continue;
        const Quaternion wanted = (p ? p->rotation() : r->rotation()) * _targets[i].local;
        RotateTowards(*rb, wanted, strength);
        if (i == 0) MoveTowards(*rb, r->TransformPoint(_targets[i].pelvisPosition), strength);
    }
}

void RagdollAnimator::FixedUpdate() {
    const float dt = Step();
    if (_fadeTime > 0.0f && _fadeElapsed < _fadeTime) {
        // Capping the time makes the last ratio exactly 1, so the fade ends on its target. Fading
        // 1 to 0 over 1 s gives 0.5 after 0.5 s.
        _fadeElapsed = std::min(_fadeElapsed + dt, _fadeTime);
        _musclePower = Mathf::LerpUnclamped(_fadeFrom, _fadeTo, _fadeElapsed / _fadeTime);
    }
    for (Impact& impact : _impacts) {
        if (Rigidbody* body = impact.body.get()) body->AddForce(impact.perStep, ForceMode::VelocityChange);
        --impact.stepsLeft;
    }
    // Drops impacts that have spent their steps or whose body is gone.
    _impacts.erase(std::remove_if(_impacts.begin(), _impacts.end(),
                                  [](const Impact& i) { return i.stepsLeft <= 0 || !i.body; }),
                   _impacts.end());
    if (_blend <= 0.0f) return;
    // The pelvis is left out while falling, so nothing in this pull holds the body up. Power 1
    // with spring 0.3 gives strength 0.3.
    Pull(Mathf::Clamp01(_musclePower * muscleSpring), _state == RagdollState::Standing);
    // Includes the pelvis in either state; a blend of 0.25 pulls with 0.75.
    if (_blend < 1.0f) Pull(1.0f - _blend, true);
}

}  // namespace engine
