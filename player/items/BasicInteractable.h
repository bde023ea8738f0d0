#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"
#include "player/interaction/IInteractable.h"

// A fixed thing whose use and focus are wired entirely in the scene (a button, a sign, a switch).
class BasicInteractable : public engine::MonoBehaviour, public virtual IInteractable {
public:
    engine::SceneEvent<InteractData*> onInteract;
    engine::Handle<engine::Outline> highlight;
    // Only the editor read this; kept so the scene data round-trips.
    bool useFocusEvent = false;
    engine::SceneEvent<> onFocus;
    engine::SceneEvent<> onLoseFocus;
    bool canInteract = true;

    void Interact(InteractData& data) override;
    bool CanInteract(InteractData& data) override;
    void Highlight(bool highlighted, engine::Outline*& outlineEffect) override;
    engine::GameObject* Context() const override { return gameObject(); }
};
