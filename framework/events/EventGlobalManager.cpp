#include "framework/events/EventGlobalManager.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<EventGlobalManager> registration("EventGlobalManager", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
}  // namespace

void EventGlobalManager::Start() {
    StartCoroutine(TickEverySecond());
}

engine::Routine EventGlobalManager::TickEverySecond() {
    // Game time, so the reward timers stand still with the game; the hub's object outlives scene loads.
    static const engine::WaitForSeconds oneSecond(1.0f);
    while (true) {
        OnEverySecondTick.Dispatch();
        co_await oneSecond;
    }
}
