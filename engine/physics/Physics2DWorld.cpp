/*
 * Finds overlapping pairs of 2D colliders in the physics step and reports them to listeners in the
 * callback phase. Step compares the current pairs with those kept in _pairs and queues Enter, Stay
 * and Exit events, which Send then delivers to both objects. The split keeps callbacks, which may
 * create or destroy colliders, out of the pair loops.
 */
#include "engine/physics/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerListener2D.h"

namespace engine {

Physics2DWorld::Physics2DWorld(Engine& engine) {
    engine.AddPhaseHook(FramePhase::PhysicsStep, [this] { Step(); });
    engine.AddPhaseHook(FramePhase::PhysicsCallbacks, [this] { Send(); });
}

void Physics2DWorld::Register(Collider2D& collider) {
    _colliders[collider.GetInstanceID()] = &collider;
}

// Dropping the pairs here means the next step queues no Exit for them. If the collider is
// registered again while still overlapping, that step reports Enter.
void Physics2DWorld::Unregister(Collider2D& collider) {
    const int64_t id = collider.GetInstanceID();
    _colliders.erase(id);
    for (auto it = _pairs.begin(); it != _pairs.end();)
        it = (it->first.first == id || it->first.second == id) ? _pairs.erase(it) : std::next(it);
}

bool Physics2DWorld::Registered(const Collider2D* c) const {
    return c && _colliders.count(c->GetInstanceID()) != 0;
}

void Physics2DWorld::Step() {
    std::vector<std::pair<Collider2D*, Collider2D::Footprint>> live;
    for (auto& [id, h] : _colliders)
        if (Collider2D* c = h.get()) live.emplace_back(c, c->footprint());
    std::map<Key, std::pair<Handle<Collider2D>, Handle<Collider2D>>> now;
    _events.clear();
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            if (live[i].first->gameObject() == live[j].first->gameObject()) continue;
            if (!Collider2D::Overlaps(live[i].second, live[j].second)) continue;
            // _colliders is walked by ascending id, so the smaller id comes first and a pair has
            // the same key in each step.
            const Key key{live[i].first->GetInstanceID(), live[j].first->GetInstanceID()};
            now[key] = {live[i].first, live[j].first};
            _events.push_back({_pairs.count(key) ? Kind::Stay : Kind::Enter, live[i].first, live[j].first});
        }
    for (auto& [key, pair] : _pairs)
        if (!now.count(key)) _events.push_back({Kind::Exit, pair.first, pair.second});
    _pairs = std::move(now);
}

void Physics2DWorld::Send() {
    // Swapped out first so that callbacks cannot alter the list being walked.
    std::vector<Event> batch;
    batch.swap(_events);
    for (const Event& e : batch) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? e.a.get() : e.b.get();
            Collider2D* other = side == 0 ? e.b.get() : e.a.get();
            // An earlier callback may have unregistered either collider; the rest of the event is
            // then dropped for both sides.
            if (!Registered(self) || !Registered(other)) break;
            // Handles are gathered first, since a callback may add or remove components while the
            // list is being served.
            std::vector<Handle<Component>> receivers;
            for (const auto& c : self->gameObject()->components())
                receivers.emplace_back(c.get());
            for (const Handle<Component>& h : receivers) {
                auto* listener = dynamic_cast<ITriggerListener2D*>(h.get());
                if (!listener || !Registered(other)) continue;
                if (e.kind == Kind::Enter)
                    listener->OnTriggerEnter2D(*other);
                else if (e.kind == Kind::Stay)
                    listener->OnTriggerStay2D(*other);
                else
                    listener->OnTriggerExit2D(*other);
            }
        }
    }
}

}  // namespace engine
