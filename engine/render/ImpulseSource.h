#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Emits camera impulses from its object (an explosion, a heavy landing).
class ImpulseSource : public Component {
public:
    Vector3 defaultVelocity{0.0f, -1.0f, 0.0f};
    float impulseDuration = 0.2f;
    float dissipationDistance = 100.0f;

    void GenerateImpulse() { GenerateImpulseWithForce(1.0f); }
    // The default velocity times `force`, from here.
    void GenerateImpulseWithForce(float force);
    void GenerateImpulseWithVelocity(const Vector3& velocity);
    void GenerateImpulseAt(const Vector3& position, const Vector3& velocity);
};

}  // namespace engine
