#pragma once

namespace engine {

// A component the animation pass advances each frame by the scaled frame time.
class IAnimationTicked {
public:
    virtual ~IAnimationTicked() = default;
    virtual void AnimationTick(float deltaTime) = 0;
};

}  // namespace engine
