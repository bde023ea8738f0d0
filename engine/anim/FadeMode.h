#pragma once

namespace engine {

// FixedSpeed: a fade runs at the speed a full 0-to-1 fade of the given length would have, so a
// state that is half in gets there in half the time. FixedDuration: a fade takes the given length
// whatever the starting weight (the animator's cross-fades).
enum class FadeMode { FixedSpeed = 0, FixedDuration = 1 };

}  // namespace engine
