#pragma once

#include <string>
#include <vector>

namespace engine {

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f;
};

// A 2D skeleton's animations (names and durations) and skins (assets/anim/skeletons/<name>.json).
struct SkeletonData {
    std::string name;
    std::vector<SkeletonAnimationData> animations;
    std::vector<std::string> skins;
    std::string defaultSkin = "default";

    const SkeletonAnimationData* FindAnimation(const std::string& animation) const;
    bool HasSkin(const std::string& skin) const;
};

}  // namespace engine
