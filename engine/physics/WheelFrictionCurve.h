#pragma once

namespace engine {

// Tyre grip against slip: rises to the extremum, falls to the asymptote, scaled by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip coefficient at a slip value (of either sign).
    float Evaluate(float slip) const;
};

}  // namespace engine
