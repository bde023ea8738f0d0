#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"

class VoidEvent;

// Hears a value-less channel while enabled; a listener without a channel hears nothing and says so.
class VoidEventListener : public engine::MonoBehaviour {
public:
    VoidEvent* eventChannel = nullptr;
    engine::SceneEvent<> onEventRaised;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised() { onEventRaised.Invoke(); }
};
