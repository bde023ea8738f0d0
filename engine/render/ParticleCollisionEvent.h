#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;

// Where a particle met something: the point, the surface normal there, the particle's velocity and
// what it hit (the collider, and the object that has it).
struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;
    Handle<Component> colliderComponent;
    Handle<GameObject> other;
};

}  // namespace engine
