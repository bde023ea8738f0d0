#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class GameObject;

namespace detail {
struct RoutineState;
}

// Names a started routine of either scheduler. Empty when the start was refused. Holding one does not
// keep the routine alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const std::shared_ptr<detail::RoutineState>& state);

    // Started and neither finished, stopped nor ended with its linked object.
    bool IsRunning() const;
    // Ends the routine when `object` is destroyed (deactivation does not end it). Null links nothing.
    RoutineHandle& CancelWith(GameObject* object);

    explicit operator bool() const { return _id != 0; }
    bool operator==(const RoutineHandle& other) const { return _id == other._id; }

    std::shared_ptr<detail::RoutineState> state() const { return _state.lock(); }

private:
    std::weak_ptr<detail::RoutineState> _state;
    int64_t _id = 0;
};

}  // namespace engine
