#pragma once

namespace engine {

// A spring with damping; targetPosition is the rest point along the travel, 0 = fully extended,
// 1 = fully compressed.
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

}  // namespace engine
