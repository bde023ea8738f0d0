/*
 * Blends several clips by one parameter. The constructor sorts the children by threshold, and both
 * it and SetParameter recompute one weight per child, which the length and the event collection
 * then read. The weights must stay parallel to the children, with the same size and order.
 */
#include "engine/anim/LinearMixerState.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"

namespace engine {

LinearMixerState::LinearMixerState(AnimationLayer& layer, const void* key, std::vector<MixerChild> children)
    : AnimationState(layer, key), _children(std::move(children)) {
    // Sorting comes first because BlendWeights expects rising thresholds and writes its weights by
    // index.
    SortByThreshold(_children);
    BlendWeights(_children, _parameter, _childWeights);
}

void LinearMixerState::SetParameter(float parameter) {
    _parameter = parameter;
    BlendWeights(_children, _parameter, _childWeights);
}

void LinearMixerState::SortByThreshold(std::vector<MixerChild>& children) {
    std::stable_sort(children.begin(), children.end(),
                     [](const MixerChild& a, const MixerChild& b) { return a.threshold < b.threshold; });
}

void LinearMixerState::BlendWeights(const std::vector<MixerChild>& byThreshold, float parameter,
                                    std::vector<float>& weights) {
    const size_t n = byThreshold.size();
    weights.assign(n, 0.0f);
    if (n == 0) return;
    // The two end checks leave the loop only parameters strictly between the first and last
    // threshold.
    if (parameter <= byThreshold.front().threshold) {
        weights.front() = 1.0f;
        return;
    }
    if (parameter >= byThreshold.back().threshold) {
        weights.back() = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const float a = byThreshold[i].threshold, b = byThreshold[i + 1].threshold;
        // The half-open test passes over pairs with equal thresholds, so b - a is above zero. With
        // thresholds 0, 2 and 6, a parameter of 3 falls in the second pair: t is 0.25 and the
        // weights are 0, 0.75 and 0.25.
        if (parameter >= a && parameter < b) {
            const float t = (parameter - a) / (b - a);
            weights[i] = 1.0f - t;
            weights[i + 1] = t;
            return;
        }
    }
}

float LinearMixerState::length() const {
    // Weights 0.75 and 0.25 over clips of 1 s and 2 s give 1.25 s; a child without a clip adds
    // nothing.
    float total = 0.0f;
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].clip) total += _childWeights[i] * _children[i].clip->length;
    return total;
}

bool LinearMixerState::isLooping() const {
    // One looping clip makes the whole mixer loop, even while its weight is 0.
    for (const MixerChild& c : _children)
        if (c.clip && c.clip->loop) return true;
    return false;
}

void LinearMixerState::CollectClipEvents(double from, double to, bool fromStart,
                                         std::vector<PassedClipEvent>& out) const {
    // Only children that show take part in the events.
    for (size_t i = 0; i < _children.size(); ++i)
        if (_childWeights[i] > 0.0f && _children[i].clip)
            CollectFromClip(*_children[i].clip, isLooping(), from, to, fromStart, out);
}

}  // namespace engine
