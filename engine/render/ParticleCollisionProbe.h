#pragma once

#include <functional>

#include "engine/core/LayerMask.h"
#include "engine/math/Ray.h"
#include "engine/render/ParticleCollisionEvent.h"

namespace engine {

class ParticleSystem;

// How particles find what they hit: the physics layer sets one (ParticleSystemManager::SetCollisionProbe)
// that casts `ray` up to `maxDistance` against `mask` and, on a hit, fills in the event (point, normal,
// collider and its object) and returns true. Systems with collisions on cast one ray along their
// forward in each update that emits while they play; its hit counts once per particle emitted then.
// Without a probe particles hit nothing.
using ParticleCollisionProbe =
    std::function<bool(const ParticleSystem& system, const Ray& ray, float maxDistance, LayerMask mask,
                       ParticleCollisionEvent& hit)>;

}  // namespace engine
