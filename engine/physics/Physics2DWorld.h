#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class Collider2D;

// Tests the enabled 2D colliders against each other once per fixed step and tells the overlaps
// after the step, to both objects, in the order the colliders were made.
class Physics2DWorld : public EngineService {
public:
    explicit Physics2DWorld(Engine& engine);

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

private:
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Handle<Collider2D> a, b;
    };
    using Key = std::pair<int64_t, int64_t>;

    void Step();
    void Send();
    bool Registered(const Collider2D* c) const;

    std::map<int64_t, Handle<Collider2D>> _colliders;
    std::map<Key, std::pair<Handle<Collider2D>, Handle<Collider2D>>> _pairs;
    std::vector<Event> _events;
};

}  // namespace engine
