#pragma once

namespace engine {

// Which clock a wait or delay counts on: game time under the time scale, frame time ignoring the
// scale, or wall-clock seconds that run on through pauses and background time.
enum class TimeKind { Scaled, Unscaled, Realtime };

}  // namespace engine
