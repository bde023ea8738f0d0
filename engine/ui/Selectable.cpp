/*
 * Tracks whether a pointer is over a control or pressing it, and derives the control's state from
 * that on request. The pointer handlers only set two flags, whatever the interactability; the
 * state query combines them with the control's own flag and its canvas groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(*gameObject());
}

// The order sets the priority. A press dragged off the control still reads as Pressed until the
// release, and a control that cannot be used reads as Disabled even under a pressing pointer.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) _pointerDown = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Releasing another button does not end a left press.
    if (e.button == PointerEventData::InputButton::Left) _pointerDown = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
}
// Clears both flags so that a control switched off in mid-press does not come back still pressed
// or highlighted.
void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
}

namespace {
const TypeRegistration<Selectable> registration("Selectable", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable);
});
}  // namespace

}  // namespace engine
