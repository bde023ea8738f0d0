#pragma once

#include "player/interaction/HighlightInteract.h"

// A focused object that chooses its own highlight.
class IHighlightOverrider {
public:
    virtual ~IHighlightOverrider() = default;
    virtual HighlightInteract HighlightType() const = 0;
};
