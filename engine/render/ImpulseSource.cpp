/*
 * Builds impulse events from this object's settings and passes them to ImpulseManager. The force
 * and velocity variants fill in the object's position and end in GenerateImpulseAt, the one place
 * where an event is made.
 */
#include "engine/render/ImpulseSource.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/ImpulseManager.h"

namespace engine {

namespace {
const TypeRegistration<ImpulseSource> registration("ImpulseSource", [](auto& t) {
    t.template Base<Component>();
    t.Field("defaultVelocity", &ImpulseSource::defaultVelocity)
        .Field("impulseDuration", &ImpulseSource::impulseDuration)
        .Field("dissipationDistance", &ImpulseSource::dissipationDistance)
        .Method("GenerateImpulse", &ImpulseSource::GenerateImpulse)
        .Method("GenerateImpulseWithForce", &ImpulseSource::GenerateImpulseWithForce);
});
}  // namespace

void ImpulseSource::GenerateImpulseWithForce(float force) {
    // defaultVelocity is used as it stands, not turned by the object's rotation: force 2 with the
    // default gives (0, -2, 0), and a negative force reverses the kick.
    GenerateImpulseAt(transform()->position(), defaultVelocity * force);
}

void ImpulseSource::GenerateImpulseWithVelocity(const Vector3& velocity) {
    GenerateImpulseAt(transform()->position(), velocity);
}

void ImpulseSource::GenerateImpulseAt(const Vector3& position, const Vector3& velocity) {
    // time and strength are left at their defaults because Emit sets both.
    ImpulseEvent impulse;
    impulse.position = position;
    impulse.velocity = velocity;
    impulse.duration = impulseDuration;
    impulse.dissipationDistance = dissipationDistance;
    impulse.source = gameObject()->name();
    Engine::Current().Service<ImpulseManager>().Emit(std::move(impulse));
}

}  // namespace engine
