#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Put on a virtual camera's object: the camera shakes with the impulses it feels.
class ImpulseListener : public Component {
public:
    float gain = 1.0f;

    // The offset the running impulses give this camera now (zero when disabled).
    Vector3 Offset() const;
};

}  // namespace engine
