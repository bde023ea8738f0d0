#pragma once

// Marks an interactable that places the HUD marker anchor itself in CanInteract, so the focus rule
// leaves it alone.
class ICustomInteractAnchor {
public:
    virtual ~ICustomInteractAnchor() = default;
};
