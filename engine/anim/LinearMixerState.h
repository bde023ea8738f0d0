#pragma once

#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationTransition.h"

namespace engine {

// Blends its child clips by one parameter: between two neighbouring thresholds the weights move
// linearly; below the first or above the last threshold that child alone plays. Children run in
// step by normalised time; the state's length is the weighted length of its children.
class LinearMixerState : public AnimationState {
public:
    float parameter() const { return _parameter; }
    void SetParameter(float parameter);
    int childCount() const { return static_cast<int>(_children.size()); }
    const MixerChild& child(int index) const { return _children[index]; }
    float ChildWeight(int index) const { return _childWeights[index]; }

    float length() const override;
    bool isLooping() const override;

    // The blend of children sorted by rising threshold at a parameter value.
    static void BlendWeights(const std::vector<MixerChild>& byThreshold, float parameter,
                             std::vector<float>& weights);
    static void SortByThreshold(std::vector<MixerChild>& children);

protected:
    void CollectClipEvents(double from, double to, bool fromStart,
                           std::vector<PassedClipEvent>& out) const override;

private:
    friend class AnimationLayer;
    LinearMixerState(AnimationLayer& layer, const void* key, std::vector<MixerChild> children);

    std::vector<MixerChild> _children;  // by rising threshold
    std::vector<float> _childWeights;
    float _parameter = 0.0f;
};

}  // namespace engine
