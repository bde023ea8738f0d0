/*
 * Ties a scene component to its channel: enabling registers it, disabling takes it off, and a
 * raise in between reaches onEventRaised.
 */
#include "framework/events/VoidEventListener.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "framework/events/VoidEvent.h"

// Registering twice does no harm, as the channel ignores a listener it already holds.
void VoidEventListener::OnEnable() {
    if (!eventChannel) {
        engine::Debug::LogWarning(gameObject()->name() + ": event listener has no channel; skipped");
        return;
    }
    eventChannel->Register(this);
}

void VoidEventListener::OnDisable() {
    if (eventChannel) eventChannel->Unregister(this);
}

namespace {
const engine::TypeRegistration<VoidEventListener> registration("VoidEventListener", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("eventChannel", &VoidEventListener::eventChannel)
        .Field("onEventRaised", &VoidEventListener::onEventRaised);
});
}  // namespace
