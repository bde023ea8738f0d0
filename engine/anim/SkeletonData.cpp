/*
 * Registers skeleton data by field name and answers lookups by searching its lists from the front.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<SkeletonAnimationData> animationRegistration("SkeletonAnimation", [](auto& t) {
    t.Field("name", &SkeletonAnimationData::name).Field("duration", &SkeletonAnimationData::duration);
});

const TypeRegistration<SkeletonData> skeletonRegistration("SkeletonData", [](auto& t) {
    t.Field("animations", &SkeletonData::animations)
        .Field("skins", &SkeletonData::skins)
        .Field("defaultSkin", &SkeletonData::defaultSkin);
});
}  // namespace

// Names must match exactly, and the first of two equal names wins. The result points into the
// animations vector, so changing that vector can invalidate it.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& animation) const {
    for (const auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(const std::string& skin) const {
    // The default skin gets no special treatment: it counts only when the list holds it.
    return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

}  // namespace engine
