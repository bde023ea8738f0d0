#pragma once

#include <functional>

namespace engine {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop carries on from where the last one ended
};

// How a rotation tween reads its Euler end value.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation, never more than 180° per axis
    FastBeyond360,  // the full Euler difference, so 720° spins twice
    LocalAxisAdd,   // the end value is added on top of the start rotation, about the object's own axes
};

// What a tween does when its linked object leaves the game.
enum class LinkBehaviour {
    KillOnDestroy,
    KillOnDisable,        // also on destroy
    RewindKillOnDisable,  // back to the start values, then killed; only killed on destroy
};

enum class AxisConstraint { None, X, Y, Z };

enum class PathMode {
    Full3D,
    Planar2D,  // points in the XY plane; orienting turns about Z only, as interface elements do
};

using TweenCallback = std::function<void()>;

}  // namespace engine
