#pragma once

#include "framework/hit/EffectAdditionalData.h"
#include "framework/hit/EffectType.h"
#include "framework/hit/IGameObject.h"

// Anything that receives effects. Answers at once whether it accepted the hit; the data may be null.
class IHittable : public virtual IGameObject {
public:
    virtual bool OnHit(EffectType effectType, const EffectAdditionalDataPtr& effectAdditionalData) = 0;
};
