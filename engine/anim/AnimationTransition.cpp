/*
 * Describes playback requests to the type registry and answers two questions about them: whether
 * there is something to play, and for how long. Both answers branch on isMixer, so once the mixer
 * has a child the single clip is ignored.
 */
#include "engine/anim/AnimationTransition.h"

#include <cmath>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/LinearMixerState.h"
#include "engine/core/MethodArgCodec.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<MixerChild> childRegistration("MixerChild", [](auto& t) {
    t.Field("clip", &MixerChild::clip).Field("threshold", &MixerChild::threshold);
});

const TypeRegistration<AnimationTransition> transitionRegistration("AnimationTransition", [](auto& t) {
    t.Field("clip", &AnimationTransition::clip)
        .Field("mixer", &AnimationTransition::mixer)
        .Field("parameter", &AnimationTransition::parameter)
        .Field("fadeDuration", &AnimationTransition::fadeDuration)
        .Field("speed", &AnimationTransition::speed)
        .Field("normalizedEndTime", &AnimationTransition::normalizedEndTime)
        .Field("events", &AnimationTransition::events);
});
}  // namespace

bool AnimationTransition::isValid() const {
    // One child with a clip is enough, because length skips children that have none.
    if (!isMixer()) return clip != nullptr;
    for (const MixerChild& c : mixer)
        if (c.clip) return true;
    return false;
}

float AnimationTransition::length() const {
    float clipLength = 0.0f;
    if (!isMixer()) {
        clipLength = clip ? clip->length : 0.0f;
    } else {
        // The mixer's blend at its starting parameter, as a fresh state would have it.
        std::vector<MixerChild> sorted = mixer;
        // Weights come back by position in the sorted list, so the lengths must be read from that
        // same sorted copy.
        LinearMixerState::SortByThreshold(sorted);
        std::vector<float> weights;
        LinearMixerState::BlendWeights(sorted, parameter, weights);
        for (size_t i = 0; i < sorted.size(); ++i)
            if (sorted[i].clip) clipLength += weights[i] * sorted[i].clip->length;
    }
    // Speed's sign is dropped: a 3 s clip at speed -2 gives 1.5 s. Zero speed yields 0 instead of
    // dividing by zero.
    return speed != 0.0f ? clipLength / std::fabs(speed) : 0.0f;
}

}  // namespace engine
