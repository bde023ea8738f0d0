#pragma once

#include "engine/async/Relay.h"
#include "engine/core/Handle.h"
#include "framework/core/QzMonoBehaviour.h"
#include "player/interaction/IInteractable.h"

// The base of fixed things the player focuses and uses; scene listeners hear every use.
class BaseInteractable : public QzMonoBehaviour, public virtual IInteractable {
public:
    engine::Handle<engine::Outline> highlight;
    bool canInteract = true;
    engine::Relay<InteractData*> OnInteracted;

    void Interact(InteractData& data) override;
    bool CanInteract(InteractData& data) override;
    void Highlight(bool highlighted, engine::Outline*& outlineEffect) override;
    engine::GameObject* Context() const final;
};
