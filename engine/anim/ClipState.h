#pragma once

#include "engine/anim/AnimationState.h"

namespace engine {

// A state playing one clip. Its loop flag is the clip's unless an owner (the animator) overrides it.
class ClipState : public AnimationState {
public:
    const AnimationClip* clip() const override { return _clip; }
    float length() const override;
    bool isLooping() const override { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

protected:
    void CollectClipEvents(double from, double to, bool fromStart,
                           std::vector<PassedClipEvent>& out) const override;

private:
    friend class AnimationLayer;
    ClipState(AnimationLayer& layer, const void* key, const AnimationClip* clip);

    const AnimationClip* _clip;
    bool _loop;
};

}  // namespace engine
