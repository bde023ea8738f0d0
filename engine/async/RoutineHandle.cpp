/*
 * Lets a handle query and link a routine through a weak pointer, so it does nothing once the state
 * is gone.
 */
#include "engine/async/RoutineHandle.h"

#include "engine/async/RoutineState.h"
#include "engine/core/GameObject.h"

namespace engine {

// The id is copied so that handles still compare after the state is freed; 0 marks an empty one.
RoutineHandle::RoutineHandle(const std::shared_ptr<detail::RoutineState>& state)
    : _state(state), _id(state ? state->id : 0) {}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<detail::RoutineState> s = _state.lock();
    return s && s->alive();
}

RoutineHandle& RoutineHandle::CancelWith(GameObject* object) {
    const std::shared_ptr<detail::RoutineState> s = _state.lock();
    if (!s || !object) return *this;
    s->link = Handle<GameObject>(object);
    // A separate flag tells a link whose object is gone from no link at all.
    s->linked = true;
    return *this;
}

}  // namespace engine
