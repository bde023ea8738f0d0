#pragma once

namespace engine {

// A component that can tell when the effect it plays is over (a particle system), so that a pooled
// copy made of such components can return itself to its pool.
class IFinishable {
public:
    virtual ~IFinishable() = default;
    // False while it could play on for ever (looping).
    virtual bool CanFinish() const = 0;
    virtual bool IsFinished() const = 0;
};

}  // namespace engine
