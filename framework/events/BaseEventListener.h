#pragma once

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/TypeRegistration.h"
#include "framework/events/BaseEvent.h"

// Hears one event channel while enabled and passes each value on to the calls wired in the scene.
// A listener left without a channel hears nothing and says so when it is enabled.
template <class T>
class BaseEventListener : public engine::MonoBehaviour {
public:
    BaseEvent<T>* eventChannel = nullptr;
    engine::SceneEvent<T> onEventRaised;

    void OnEnable() override {
        if (!eventChannel) {
            engine::Debug::LogWarning(gameObject()->name() + ": event listener has no channel; skipped");
            return;
        }
        eventChannel->Register(this);
    }
    void OnDisable() override {
        if (eventChannel) eventChannel->Unregister(this);
    }

    void OnEventRaised(const T& value) { onEventRaised.Invoke(value); }

    // The fields every listener kind shares, for its type registration.
    template <class Derived>
    static void Describe(engine::TypeRegistration<Derived>& t) {
        t.template Base<engine::MonoBehaviour>();
        t.Field("eventChannel", static_cast<BaseEvent<T> * Derived::*>(&BaseEventListener::eventChannel));
        t.Field("onEventRaised",
                static_cast<engine::SceneEvent<T> Derived::*>(&BaseEventListener::onEventRaised));
    }
};
