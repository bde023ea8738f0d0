#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// The base of the pressable controls: interactable flag, canvas-group interactability, and whether a
// pointer is over it or holding it down.
class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    bool interactable = true;
    Handle<Graphic> targetGraphic;

    // Its own flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

    void SetInteractable(bool value) { interactable = value; }

private:
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace engine
