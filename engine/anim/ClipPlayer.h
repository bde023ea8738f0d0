#pragma once

#include "engine/anim/AnimatedPose.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/IAnimationTicked.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimationTransition;

// The layered clip-playback component every character's animation is written on: indexed layers
// of clip and mixer states over one graph. The frame advances it by scaled time unless its graph is
// paused; distant characters pause it and step it themselves with Evaluate(dt).
class ClipPlayer : public Component, public IAnimationTicked, public IAnimatedPoseSource {
public:
    AnimationGraph& graph() { return _graph; }
    // Made on first use; null (reported) for a negative index.
    AnimationLayer* Layer(int index) { return _graph.Layer(index); }
    int layerCount() const { return _graph.layerCount(); }

    // Plays on layer 0.
    AnimationState* Play(const AnimationClip* clip, float fadeDuration = 0.0f,
                         FadeMode mode = FadeMode::FixedSpeed);
    AnimationState* Play(const AnimationTransition& transition);
    AnimationState* Play(const AnimationTransition& transition, float fadeDuration,
                         FadeMode mode = FadeMode::FixedSpeed);
    // Stops every layer at once.
    void Stop();

    void PauseGraph() { _graph.SetPaused(true); }
    void UnpauseGraph() { _graph.SetPaused(false); }
    bool isGraphPaused() const { return _graph.isPaused(); }
    // Steps the graph by hand, paused or not; 0 refreshes the output and fires nothing.
    void Evaluate(float deltaTime = 0.0f) { _graph.Evaluate(deltaTime); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float deltaTime) override;
    AnimatedPose SampleAnimatedPose(const std::vector<Handle<Transform>>& bones) const override;

private:
    AnimationGraph _graph;
};

}  // namespace engine
