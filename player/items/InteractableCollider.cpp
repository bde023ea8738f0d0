/*
 * Settles which interactable a collider stands for. Awake keeps a usable assigned parent or
 * replaces it with one found up the hierarchy, and ParentInteractable casts the stored component
 * anew on each call, giving null when there is none.
 */
#include "player/items/InteractableCollider.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "player/interaction/IInteractable.h"

namespace {
const engine::TypeRegistration<InteractableCollider> registration("InteractableCollider", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("ParentInteractable", &InteractableCollider::parentInteractable);
});
}  // namespace

IInteractable* InteractableCollider::ParentInteractable() const {
    // The handle is typed as Component, which is unrelated to IInteractable, so only a runtime
    // cast can tell whether this component is one.
    return dynamic_cast<IInteractable*>(parentInteractable.get());
}

void InteractableCollider::Awake() {
    // Only a component of the wrong kind is reported; an empty field is a normal setup and is
    // filled silently.
    if (parentInteractable && !ParentInteractable())
        engine::Debug::LogWarning("InteractableCollider on '" + gameObject()->name() +
                                  "': its parent is not an interactable; looking above instead");
    if (ParentInteractable()) return;
    parentInteractable =
        dynamic_cast<engine::Component*>(gameObject()->GetComponentInParent<IInteractable>(true));
}
