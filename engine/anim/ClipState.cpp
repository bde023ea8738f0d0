/*
 * Plays one clip as a state, taking length and events from that clip, with a null clip giving
 * length 0 and no events.
 */
#include "engine/anim/ClipState.h"

#include "engine/anim/AnimationClip.h"

namespace engine {

ClipState::ClipState(AnimationLayer& layer, const void* key, const AnimationClip* clip)
    : AnimationState(layer, key), _clip(clip), _loop(clip && clip->loop) {}

float ClipState::length() const {
    return _clip ? _clip->length : 0.0f;
}

void ClipState::CollectClipEvents(double from, double to, bool fromStart,
                                  std::vector<PassedClipEvent>& out) const {
    // Looping needs a positive length, so a zero-length clip is collected as non-looping even when
    // the flag is set.
    if (_clip) CollectFromClip(*_clip, _loop && _clip->length > 0.0f, from, to, fromStart, out);
}

}  // namespace engine
