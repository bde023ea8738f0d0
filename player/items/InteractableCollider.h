#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"

class IInteractable;

// Lets a separate collider (a child mesh, a large trigger) stand for an interactable elsewhere in the
// hierarchy: focus and taps that hit it reach the parent interactable.
class InteractableCollider : public engine::MonoBehaviour {
public:
    // Any component that is an interactable; left empty, the nearest one on this object or above.
    engine::Handle<engine::Component> parentInteractable;

    IInteractable* ParentInteractable() const;

    void Awake() override;
};
