#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/TimeKind.h"
#include "engine/core/Handle.h"

namespace engine {

class AsyncOperation;
class Component;
class GameObject;
class RoutineScheduler;

namespace detail {

class TaskStateBase;
struct RoutineState;

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    FixedUpdate,
    EndOfFrame,
    PhysicsSteps,
    Until,
    While,
    Routine,
    Operation,
    Task,
};

// The wait a suspended routine is in, with the clock readings taken when it began.
struct PendingWait {
    WaitKind kind = WaitKind::None;
    TimeKind clock = TimeKind::Scaled;
    float seconds = 0.0f;
    double start = 0.0;
    int64_t tick = 0;    // the routine's frame (or physics step) when the wait began
    int64_t target = 0;  // step or frame count the wait is over at
    int count = 0;
    // Lives in the awaiting coroutine's frame (a temporary of the co_await or a cached wait).
    const std::function<bool()>* predicate = nullptr;
    std::shared_ptr<RoutineState> routine;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<TaskStateBase> task;
};

// One running routine: its chain of coroutine frames (the outer one owned here, nested ones owned by
// their callers' frames), what it waits for and who it belongs to.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    RoutineScheduler* scheduler = nullptr;
    int64_t id = 0;
    std::coroutine_handle<> outer;
    std::vector<std::coroutine_handle<>> stack;  // innermost last
    PendingWait wait;
    bool running = false;  // inside its own step
    bool stopRequested = false;
    bool finished = false;

    // Engine routines: the component that started it.
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    // Second scheduler: segment, tag and the object whose destruction ends it.
    int segment = 0;
    std::string tag;
    Handle<GameObject> link;
    bool linked = false;

    // Routines waiting for this one to end.
    std::vector<std::weak_ptr<RoutineState>> waiters;

    // A stop asked for from inside the step already counts: the routine is on its way out.
    bool alive() const { return !finished && !stopRequested && !(linked && !link.get()); }
};

}  // namespace detail
}  // namespace engine
