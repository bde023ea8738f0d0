#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch; a click flips it while interactable.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Tells the listeners only when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend struct ToggleFields;
    bool _isOn = true;
};

}  // namespace engine
