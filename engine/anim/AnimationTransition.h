#pragma once

#include <vector>

#include "engine/anim/ClipEvent.h"

namespace engine {

struct AnimationClip;

struct MixerChild {
    const AnimationClip* clip = nullptr;
    float threshold = 0.0f;
};

// The serializable description of what to play: a clip, or (with `mixer` children) a one-parameter
// linear mixer of clips; with its own fade, speed, end time and events. Game components keep these
// as fields, so scene data sets them.
struct AnimationTransition {
    const AnimationClip* clip = nullptr;
    std::vector<MixerChild> mixer;
    float parameter = 0.0f;  // the mixer's starting parameter
    float fadeDuration = 0.25f;
    float speed = 1.0f;
    float normalizedEndTime = 1.0f;  // when the end event fires
    std::vector<ClipEvent> events;

    bool isMixer() const { return !mixer.empty(); }
    bool isValid() const;
    // The clip's length at the transition's speed (a mixer's at its starting parameter).
    float length() const;
};

}  // namespace engine
