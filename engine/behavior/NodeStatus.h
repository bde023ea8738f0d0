#pragma once

namespace engine {

// What a behaviour-graph node answers each tick; the numbers are the runtime's.
enum class NodeStatus { Running = 1, Success = 2, Failure = 3 };

}  // namespace engine
