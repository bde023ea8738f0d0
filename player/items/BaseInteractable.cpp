/*
 * Provides the default behaviour of a fixed interactable: Interact passes the shared state to the
 * OnInteracted listeners, and CanInteract answers with the scene flag.
 */
#include "player/items/BaseInteractable.h"

#include "engine/core/TypeRegistration.h"
#include "engine/render/Outline.h"
#include "player/interaction/InteractData.h"

namespace {
const engine::TypeRegistration<BaseInteractable> registration("BaseInteractable", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("highlight", &BaseInteractable::highlight).Field("canInteract", &BaseInteractable::canInteract);
});
}  // namespace

void BaseInteractable::Interact(InteractData& data) {
    OnInteracted.Dispatch(&data);
}

bool BaseInteractable::CanInteract(InteractData& /*data*/) {
    return canInteract;
}

// The caller gets the outline back through the reference, or null when none is assigned, in which
// case nothing is lit.
void BaseInteractable::Highlight(bool highlighted, engine::Outline*& outlineEffect) {
    outlineEffect = highlight.get();
    if (outlineEffect) outlineEffect->SetHighlighted(highlighted);
}

engine::GameObject* BaseInteractable::Context() const {
    return gameObject();
}
