#pragma once

#include "framework/hit/IGameObject.h"

class InteractData;
namespace engine {
class Outline;
}

// Anything the player can aim at and use.
class IInteractable : public virtual IGameObject {
public:
    virtual void Interact(InteractData& data) = 0;
    // May write the interaction type, info value and marker anchor into the data for the HUD.
    virtual bool CanInteract(InteractData& data) = 0;
    // Switches the focus outline; hands out the object's outline, or none.
    virtual void Highlight(bool highlighted, engine::Outline*& outlineEffect) = 0;
};
