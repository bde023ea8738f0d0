/*
 * Copies the local transforms of a list of bones into a parallel list of poses and writes them
 * back, fully or blended, skipping bones whose handle no longer resolves.
 */
#include "engine/anim/AnimatedPose.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

// _poses is sized from _bones, so _bones must stay declared first in the class.
AnimatedPose::AnimatedPose(std::vector<Handle<Transform>> bones)
    : _bones(std::move(bones)), _poses(_bones.size()) {
    Capture();
}

void AnimatedPose::Capture() {
    _poses.resize(_bones.size());
    for (size_t i = 0; i < _bones.size(); ++i)
        if (Transform* t = _bones[i].get())
            _poses[i] = {t->localPosition(), t->localRotation(), t->localScale()};
}

void AnimatedPose::Restore(float weight) const {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    for (size_t i = 0; i < _bones.size(); ++i) {
        Transform* t = _bones[i].get();
        if (!t) continue;
        const BonePose& p = _poses[i];
        if (w >= 1.0f) {
            t->SetLocalPositionAndRotation(p.localPosition, p.localRotation);
            t->SetLocalScale(p.localScale);
        } else {
            // Blends from where the bone is now, so repeated calls add up: two at weight 0.5 leave
            // a quarter of the distance.
            t->SetLocalPositionAndRotation(Vector3::Lerp(t->localPosition(), p.localPosition, w),
                                           Quaternion::Slerp(t->localRotation(), p.localRotation, w));
            t->SetLocalScale(Vector3::Lerp(t->localScale(), p.localScale, w));
        }
    }
}

}  // namespace engine
