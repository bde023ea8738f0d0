/*
 * Forwards use and focus to events wired in the scene. Interact raises onInteract with the shared
 * state, CanInteract answers with the scene flag, and Highlight doubles as the focus signal.
 */
#include "player/items/BasicInteractable.h"

#include "engine/core/TypeRegistration.h"
#include "engine/render/Outline.h"
#include "player/interaction/InteractData.h"

namespace {
const engine::TypeRegistration<BasicInteractable> registration("BasicInteractable", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("onInteract", &BasicInteractable::onInteract)
        .Field("highlight", &BasicInteractable::highlight)
        .Field("useFocusEvent", &BasicInteractable::useFocusEvent)
        .Field("onFocus", &BasicInteractable::onFocus)
        .Field("onLoseFocus", &BasicInteractable::onLoseFocus)
        .Field("canInteract", &BasicInteractable::canInteract);
});
}  // namespace

void BasicInteractable::Interact(InteractData& data) {
    onInteract.Invoke(&data);
}

bool BasicInteractable::CanInteract(InteractData& /*data*/) {
    return canInteract;
}

// The focus events fire even when no outline is assigned, so an object without one can still
// react. Each call raises one of them, with no check for a repeated state.
void BasicInteractable::Highlight(bool highlighted, engine::Outline*& outlineEffect) {
    outlineEffect = highlight.get();
    if (outlineEffect) outlineEffect->SetHighlighted(highlighted);
    if (highlighted)
        onFocus.Invoke();
    else
        onLoseFocus.Invoke();
}
