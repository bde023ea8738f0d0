/*
 * Keeps a list of entries that pair an event type with a callback, and runs the callbacks whose
 * type matches an incoming pointer event. AddListener, RemoveEntries and Run all work on the
 * public triggers list, which is also registered as a field.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

SceneEventBase::ListenerId EventTrigger::AddListener(EventTriggerType type,
                                                     std::function<void(PointerEventData*)> listener) {
    // Joins the first entry of this type if there is one, so adding listeners here never creates a
    // second entry for a type.
    for (Entry& entry : triggers)
        if (entry.eventID == type) return entry.callback.AddListener(std::move(listener));
    triggers.push_back({type, {}});
    return triggers.back().callback.AddListener(std::move(listener));
}

void EventTrigger::RemoveEntries(EventTriggerType type) {
    std::erase_if(triggers, [type](const Entry& e) { return e.eventID == type; });
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // A callback may rebind the entries; walk by index and re-check the bounds each time.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        // Invokes a copy, because a listener that adds or removes entries can move or destroy the
        // one in the list while it runs.
        SceneEvent<PointerEventData*> callback = triggers[i].callback;
        callback.Invoke(&e);
    }
}

namespace {
// The values are not consecutive: BeginDrag is 13, not 6, so a value cannot be taken as a position
// in this list.
const EnumRegistration<EventTriggerType> typeNames({{"PointerEnter", 0},
                                                    {"PointerExit", 1},
                                                    {"PointerDown", 2},
                                                    {"PointerUp", 3},
                                                    {"PointerClick", 4},
                                                    {"Drag", 5},
                                                    {"BeginDrag", 13},
                                                    {"EndDrag", 14}});
const TypeRegistration<EventTrigger::Entry> entryRegistration("EventTriggerEntry", [](auto& t) {
    t.Field("eventID", &EventTrigger::Entry::eventID).Field("callback", &EventTrigger::Entry::callback);
});
const TypeRegistration<EventTrigger> registration("EventTrigger", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("triggers", &EventTrigger::triggers);
});
}  // namespace

}  // namespace engine
