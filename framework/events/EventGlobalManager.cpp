#include "framework/events/EventGlobalManager.h"

#include "engine/core/TypeRegistration.h"
#include "framework/utils/Yielders.h"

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
    while (true) {
        OnEverySecondTick.Dispatch();
        co_await Yielders::Get(1.0f);
    }
}
