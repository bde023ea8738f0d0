#pragma once

#include "engine/async/Action.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"
#include "framework/hit/IHittable.h"

// A generic receiver for props: every effect is accepted and handed on to whatever the scene or code
// hooked up to it (the harvest spawner listens in code).
class HittableHandler : public engine::MonoBehaviour, public IHittable {
public:
    engine::SceneEvent<EffectType, EffectAdditionalDataPtr> OnHitEvent;
    engine::Action<EffectType, engine::GameObject*> OnEffect;

    engine::GameObject* Context() const override { return gameObject(); }
    // Always accepted, bound or not.
    bool OnHit(EffectType effectType, const EffectAdditionalDataPtr& effectAdditionalData) override;
};
