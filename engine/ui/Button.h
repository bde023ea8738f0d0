#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that runs its click event when pressed and released over it, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
