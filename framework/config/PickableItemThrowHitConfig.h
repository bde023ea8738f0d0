#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/ScriptableObject.h"

// When a thrown item's first contact counts as a hit, and how hard that hit is.
class PickableItemThrowHitConfig : public engine::ScriptableObject {
public:
    float hitMinimumForce = 1.0f;  // units per second; the contact speed must exceed it
    float hitImpactRange = 0.5f;
    float hitPushForce = 5.0f;
    engine::LayerMask hitImpactLayer;

    // Strictly above the minimum: a throw that barely reaches it only bumps.
    bool IsHitSpeed(float speed) const { return speed > hitMinimumForce; }
};
