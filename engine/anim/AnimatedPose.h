#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BonePose {
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();
};

// The animated pose of a list of bones, for the active ragdoll to follow, blend from and return
// to. Headless nothing poses the bones, so the animated pose is their local transforms when captured.
class AnimatedPose {
public:
    AnimatedPose() = default;
    explicit AnimatedPose(std::vector<Handle<Transform>> bones);

    const std::vector<Handle<Transform>>& bones() const { return _bones; }
    const std::vector<BonePose>& poses() const { return _poses; }
    int boneCount() const { return static_cast<int>(_bones.size()); }

    // Reads every bone's local transform (a removed bone keeps its last pose).
    void Capture();
    // Writes the captured pose back; `weight` below 1 blends from each bone's current local pose.
    void Restore(float weight = 1.0f) const;

private:
    std::vector<Handle<Transform>> _bones;
    std::vector<BonePose> _poses;
};

// What the ragdoll reads from an animated object: the pose its animation gives a list of bones.
class IAnimatedPoseSource {
public:
    virtual ~IAnimatedPoseSource() = default;
    virtual AnimatedPose SampleAnimatedPose(const std::vector<Handle<Transform>>& bones) const = 0;
};

}  // namespace engine
