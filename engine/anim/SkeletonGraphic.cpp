/*
 * Tracks the state of one skeletal animation by name, time and skin, without drawing. Awake takes
 * the skin and starting animation from the data; later calls to SetAnimation, SetSkin and
 * ClearTrack change the state and mark it dirty. AnimationTick clears that mark, advances the time
 * and reports the end of a non-looping animation. The _completed flag keeps that report from
 * repeating until an animation is set or the track cleared.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<SkeletonGraphic> registration("SkeletonGraphic", [](auto& t) {
    t.template Base<Component>();
    t.Field("skeletonData", &SkeletonGraphic::skeletonData)
        .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Field("startingLoop", &SkeletonGraphic::startingLoop)
        .Field("initialSkinName", &SkeletonGraphic::initialSkinName)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("color", &SkeletonGraphic::color);
    t.Method("SetSlotsToSetupPose", &SkeletonGraphic::SetSlotsToSetupPose)
        .Method("Apply", &SkeletonGraphic::Apply)
        .Method("Refresh", &SkeletonGraphic::Refresh)
        .Method("ClearTrack", &SkeletonGraphic::ClearTrack);
});
}  // namespace

void SkeletonGraphic::Awake() {
    if (!skeletonData) return;
    // Set directly, without the check in SetSkin, so an unknown initial skin leaves the default in
    // force.
    _skin = skeletonData->defaultSkin;
    if (!initialSkinName.empty()) SetSkin(initialSkinName);
    // SetSkin changes only _skin; the shown skin follows here and in SetSlotsToSetupPose.
    _shownSkin = _skin;
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
    // The calls above mark the graphic dirty, but the starting state does not count as a change
    // waiting to be shown.
    _dirty = false;
}

bool SkeletonGraphic::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
    const std::string who = gameObject() ? "\"" + gameObject()->name() + "\"" : "a skeleton graphic";
    if (trackIndex != 0) {
        AnimationSystem::WarnOnce(
            "skeleton-track:" + std::to_string(trackIndex),
            "skeleton graphic: only track 0 plays animations, not track " + std::to_string(trackIndex));
        return false;
    }
    if (!skeletonData || !skeletonData->FindAnimation(animationName)) {
        AnimationSystem::WarnOnce("skeleton-animation:" + animationName,
                                  "skeletal animation \"" + animationName + "\" does not exist on " + who);
        return false;
    }
    // Nothing is written until both checks have passed, so a refused call leaves the current
    // animation running. Setting the same animation again rewinds it and lets it complete once
    // more.
    _animation = animationName;
    _loop = loop;
    _trackTime = 0.0f;
    _completed = false;
    _dirty = true;
    return true;
}

float SkeletonGraphic::animationDuration() const {
    const SkeletonAnimationData* a = skeletonData ? skeletonData->FindAnimation(_animation) : nullptr;
    return a ? a->duration : 0.0f;
}

void SkeletonGraphic::ClearTrack() {
    _animation.clear();
    _loop = false;
    _trackTime = 0.0f;
    _completed = false;
    _dirty = true;
}

bool SkeletonGraphic::SetSkin(const std::string& skinName) {
    if (!skeletonData || !skeletonData->HasSkin(skinName)) {
        AnimationSystem::WarnOnce("skeleton-skin:" + skinName, "skin \"" + skinName + "\" does not exist");
        return false;
    }
    _skin = skinName;
    _dirty = true;
    return true;
}

void SkeletonGraphic::SetSlotsToSetupPose() {
    _shownSkin = _skin;
    _dirty = true;
}

void SkeletonGraphic::OnEnable() {
    AnimationSystem::Join(*this, *this);
}

void SkeletonGraphic::OnDisable() {
    AnimationSystem::Leave(*this);
}

void SkeletonGraphic::AnimationTick(float deltaTime) {
    // Cleared ahead of the early return, so a tick that advances nothing clears it too, and ahead
    // of the callback, so an animation started there stays marked as not yet shown.
    _dirty = false;
    if (_animation.empty() || _completed || deltaTime <= 0.0f || timeScale <= 0.0f) return;
    _trackTime += deltaTime * timeScale;
    const float duration = animationDuration();
    // A loop's time is not wrapped: 5 s into a 2 s loop it reads 5. Without looping, time 0.9 plus
    // 0.1 at scale 2 gives 1.1, past a duration of 1, and is set back to 1.
    if (_loop || _trackTime < duration) return;
    // Holds on the last frame; the callback may start the next animation.
    _trackTime = duration;
    // Has to precede the callback; set afterwards, it would mark an animation the callback had
    // just started as finished.
    _completed = true;
    // Copies: the callback may replace itself or remove this graphic.
    const std::string finished = _animation;
    const auto callback = _onComplete;
    // Kept as the last step, since no member may be touched once the callback could have removed
    // this graphic.
    if (callback) callback(finished);
}

}  // namespace engine
