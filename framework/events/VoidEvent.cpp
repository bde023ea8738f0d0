/*
 * Keeps each listener once and calls them in the order they registered. A raise walks a copy of
 * the list, so a handler may register or unregister while it runs.
 */
#include "framework/events/VoidEvent.h"

#include "engine/core/TypeRegistration.h"
#include "framework/events/VoidEventListener.h"

void VoidEvent::Register(VoidEventListener* listener) {
    if (!listener || Contains(listener)) return;
    _listeners.emplace_back(listener);
}

void VoidEvent::Unregister(VoidEventListener* listener) {
    // Handles that have gone empty are swept out along the way.
    std::erase_if(_listeners, [listener](const auto& l) { return l.get() == listener || !l; });
}

void VoidEvent::RaiseEvent() {
    const std::vector<engine::Handle<VoidEventListener>> snapshot = _listeners;
    for (const auto& listener : snapshot) {
        VoidEventListener* target = listener.get();
        // A listener removed by an earlier handler is skipped; one added meanwhile waits for the
        // next raise.
        if (target && Contains(target)) target->OnEventRaised();
    }
}

bool VoidEvent::Contains(const VoidEventListener* listener) const {
    for (const auto& l : _listeners)
        if (l.get() == listener) return true;
    return false;
}

namespace {
const engine::TypeRegistration<VoidEvent> registration("VoidEvent", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
});
}  // namespace
