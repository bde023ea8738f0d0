/*
 * Forwards playback calls to layer 0 of one animation graph, which the frame's animation pass
 * drives. Awake gives the graph its owner, OnEnable and OnDisable join and leave the pass, and
 * AnimationTick evaluates the graph unless it is paused. Stop is the exception to the layer 0 rule
 * and goes through every layer.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<ClipPlayer> registration("ClipPlayer", [](auto& t) {
    t.template Base<Component>();
    t.Method("Stop", &ClipPlayer::Stop).Method("PauseGraph", &ClipPlayer::PauseGraph);
    t.Method("UnpauseGraph", &ClipPlayer::UnpauseGraph);
});
}  // namespace

AnimationState* ClipPlayer::Play(const AnimationClip* clip, float fadeDuration, FadeMode mode) {
    return _graph.Layer(0)->Play(clip, fadeDuration, mode);
}

AnimationState* ClipPlayer::Play(const AnimationTransition& transition) {
    return _graph.Layer(0)->Play(transition);
}

AnimationState* ClipPlayer::Play(const AnimationTransition& transition, float fadeDuration, FadeMode mode) {
    return _graph.Layer(0)->Play(transition, fadeDuration, mode);
}

void ClipPlayer::Stop() {
    for (int i = 0; i < _graph.layerCount(); ++i)
        _graph.Layer(i)->Stop();
}

void ClipPlayer::Awake() {
    _graph.SetOwner(gameObject());
}

void ClipPlayer::OnEnable() {
    AnimationSystem::Join(*this, *this);
}

void ClipPlayer::OnDisable() {
    AnimationSystem::Leave(*this);
}

void ClipPlayer::AnimationTick(float deltaTime) {
    // The pause is checked here and not in Evaluate, so code that steps the graph by hand has to
    // pause it first or time advances twice.
    if (!_graph.isPaused()) _graph.Evaluate(deltaTime);
}

AnimatedPose ClipPlayer::SampleAnimatedPose(const std::vector<Handle<Transform>>& bones) const {
    return AnimatedPose(bones);
}

}  // namespace engine
