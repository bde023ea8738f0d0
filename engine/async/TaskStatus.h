/*
 * Four states for an asynchronous operation: running, or ended in one of three ways.
 */
#pragma once

namespace engine {

enum class TaskStatus { Running, Completed, Faulted, Cancelled };

}  // namespace engine
