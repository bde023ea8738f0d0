#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class NpcController;

// The payload of a hit. Senders make one per hit (continuous senders reuse one); a receiver that keeps
// it for the length of an effect shares it, hence the shared pointer.
struct EffectAdditionalData {
    // What causes the effect; its position is the effect's origin when present.
    engine::Handle<engine::Transform> sourceTransform;
    // The origin when there is no source transform (an explosion's centre, a projectile's contact).
    engine::Vector3 sourcePosition;
    float effectValue = 0.0f;
    std::function<void()> effectAction;
    std::function<void(NpcController*)> effectNpcAction;
    // The collider's transform that was hit, when the sender knows it.
    engine::Handle<engine::Transform> targetTransform;
    bool isCollisionEffect = false;

    // Where the effect comes from: the source transform's position, else the source position.
    engine::Vector3 Origin() const { return sourceTransform ? sourceTransform->position() : sourcePosition; }
};

using EffectAdditionalDataPtr = std::shared_ptr<EffectAdditionalData>;
