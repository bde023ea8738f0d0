#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"
#include "framework/hit/IHittable.h"

// A prop that reacts to a chosen set of effects. Every effect is told through onHitType; only the
// accepted ones fire onHit.
class BasicHittable : public engine::MonoBehaviour, public IHittable {
public:
    std::vector<EffectType> impactEffects;
    engine::SceneEvent<> onHit;
    engine::SceneEvent<EffectType> onHitType;

    engine::GameObject* Context() const override { return gameObject(); }
    // Answers whether the effect is one of impactEffects; the data is not needed here.
    bool OnHit(EffectType effectType, const EffectAdditionalDataPtr& effectAdditionalData) override;
};
