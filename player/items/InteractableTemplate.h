#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"
#include "player/interaction/IInteractable.h"

// An interactable made of scene events only, with no outline: focus, use, and a question the scene
// answers before each use.
class InteractableTemplate : public engine::MonoBehaviour, public virtual IInteractable {
public:
    using Answer = std::function<void(bool)>;

    engine::SceneEvent<> onFocus;
    engine::SceneEvent<> onLoseFocus;
    engine::SceneEvent<> onInteract;
    // Listeners answer through the callback before they return; the answer is read right after.
    engine::SceneEvent<Answer> onCheckInteractable;

    void Interact(InteractData& data) override;
    // Usable when the flag is set and no listener answered no.
    bool CanInteract(InteractData& data) override;
    void Highlight(bool highlighted, engine::Outline*& outlineEffect) override;
    engine::GameObject* Context() const override { return gameObject(); }

    void SetCanInteract(bool canInteract) { _canInteract = canInteract; }

private:
    friend struct InteractableTemplateFields;
    bool _canInteract = true;
};
