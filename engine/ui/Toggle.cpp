/*
 * Flips a stored state on a left click and tells listeners about real changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    // Invoked after the state is stored, so a listener reading isOn() sees the new value, and
    // setting that same value again returns early.
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

// A friend of Toggle, as registration needs the address of the private _isOn.
struct ToggleFields {
    static void Register(TypeRegistration<Toggle>& t) {
        t.template Base<Selectable>();
        t.Field("isOn", &Toggle::_isOn)
            .Field("onValueChanged", &Toggle::onValueChanged)
            .Method("SetIsOn", &Toggle::SetIsOn);
    }
};

namespace {
const TypeRegistration<Toggle> registration("Toggle", [](auto& t) { ToggleFields::Register(t); });
}  // namespace

}  // namespace engine
