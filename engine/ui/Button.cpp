/*
 * Invokes onClick for a left click while the button is active and interactable, and registers the
 * type with its Selectable base and onClick field.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

namespace {
const TypeRegistration<Button> registration("Button", [](auto& t) {
    t.template Base<Selectable>();
    t.Field("onClick", &Button::onClick);
});
}  // namespace

}  // namespace engine
