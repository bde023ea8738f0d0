// Wheel forces of ray-cast vehicles, run inside the world's fixed step before the solver.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {

namespace {
// What one wheel found beneath it in this fixed step. It is filled before the sub-steps and only
// read during them, so they all work with the same contact point, normal and compression.
struct Contact {
    WheelCollider* wheel = nullptr;
    bool grounded = false;
    Vector3 point, normal, up;
    float compression = 0.0f;
    Handle<Collider> ground;
    Vector3 groundVelocity;
};

// Builds a mask with one bit for each layer that the settings let collide with the given one: if
// only layers 0 and 3 do, the result is 1 + 8 = 9.
int LayersTouching(const PhysicsSettings& s, int layer) {
    int mask = 0;
    for (int i = 0; i < 32; ++i)
        if (s.LayersCollide(layer, i)) mask |= 1 << i;
    return mask;
}
}  // namespace

// Groups the wheels by body, casts for ground, integrates the wheel forces in sub-steps on local
// copies of the body's velocities, then stores those velocities and refreshes the wheels'
// readouts. With a wheel on the ground dt must be above zero, because the stopping forces divide
// by the sub-step length.
void WorldState::StepVehicles(float dt) {
    if (wheels.empty()) return;
    // The wheels of one body have to be solved together, since its mass is shared out among those
    // on the ground.
    std::map<int64_t, std::vector<WheelCollider*>> byBody;
    for (const Handle<WheelCollider>& h : wheels) {
        WheelCollider* w = h.get();
        if (!w || !w->isActiveAndEnabled()) continue;
        Rigidbody* rb = w->attachedRigidbody();
        BodyRecord* r = rb ? Find(*rb) : nullptr;
        // Without a dynamic body there is nothing to push, so the wheel only reports that it is
        // off the ground and keeps its other readouts.
        if (!r || r->kinematic || !r->body) {
            w->_grounded = false;
            continue;
        }
        byBody[r->id].push_back(w);
    }
    for (auto& [id, list] : byBody) {
        BodyRecord& r = *bodies.at(id);
        Rigidbody& rb = *r.rb;
        // Ground under each wheel, cast once per fixed step.
        std::vector<Contact> contacts;
        int grounded = 0;
        for (WheelCollider* w : list) {
            Contact c;
            c.wheel = w;
            const Transform& t = *w->transform();
            c.up = t.up();
            const Vector3 top = t.TransformPoint(w->center);
            const float travel = std::max(w->suspensionDistance, 0.0f);
            const float radius = std::max(w->radius, 1e-3f);
            QueryFilter filter{LayersTouching(*settings, w->gameObject()->layer()),
                               QueryTriggerInteraction::Ignore};
            // All hits are requested, not just the first, because the nearest one may belong to
            // the vehicle itself and must be passed over to reach the ground behind it.
            for (const RaycastHit& hit : RayAll(top, -c.up, travel + radius, filter, false)) {
                if (hit.rigidbody.get() == &rb) continue;
                c.grounded = true;
                c.point = hit.point;
                c.normal = hit.normal;
                // Compression is the part of the travel the ground has pushed back. With travel
                // 0.3, radius 0.4 and a hit at 0.55, the spring is extended by 0.15, so
                // compression is 0.3 - 0.15 = 0.15.
                c.compression = Mathf::Clamp(travel - (hit.distance - radius), 0.0f, travel);
                c.ground = hit.collider;
                // On a moving body, slip has to be measured against the ground's own velocity, or
                // a vehicle parked on a platform would be treated as sliding.
                if (Rigidbody* other = hit.rigidbody.get())
                    c.groundVelocity = other->GetPointVelocity(hit.point);
                break;
            }
            if (!c.grounded) c.compression = 0.0f;
            grounded += c.grounded;
            contacts.push_back(c);
        }
        btRigidBody& body = *r.body;
        // Bullet does not move a sleeping body, so a vehicle with a wheel on the ground is woken
        // before its velocities change.
        if (grounded > 0) body.activate(true);
        const Vector3 com = rb.transform()->position() + rb.transform()->rotation() * r.com;
        const float speed = rb._velocity.magnitude();
        const WheelCollider& first = *list.front();
        // The front wheel of the list decides the sub-step count for the whole body. The clamp
        // keeps the count at 1 or more, so the division for h is valid.
        const int steps = std::clamp(
            speed < first.substepSpeedThreshold ? first.substepsBelow : first.substepsAbove, 1, 64);
        const float h = dt / static_cast<float>(steps);
        // Mass each grounded wheel answers for when a force is sized to cancel a speed: 1200 on
        // four wheels gives 300 each.
        const float share = grounded > 0 ? r.mass / static_cast<float>(grounded) : r.mass;
        Vector3 v = rb._velocity;
        Vector3 w = rb._angularVelocity;
        std::vector<float> suspension(contacts.size(), 0.0f), forwardSlip(contacts.size(), 0.0f),
            sideSlip(contacts.size(), 0.0f);
        for (int s = 0; s < steps; ++s) {
            for (size_t i = 0; i < contacts.size(); ++i) {
                const Contact& c = contacts[i];
                if (!c.grounded) continue;
                const WheelCollider& wheel = *c.wheel;
                const Vector3 at = c.point + c.up * wheel.forceAppPointDistance;
                const Vector3 arm = at - com;
                const Vector3 pointVelocity = v + Vector3::Cross(w, arm) - c.groundVelocity;
                const float travel = std::max(wheel.suspensionDistance, 0.0f);
                // A targetPosition of 0 puts rest at full compression and 1 at none. With travel
                // 0.3 and target 0.5, rest is 0.15, so a compression of 0.2 and a spring of 30000
                // give 1500 before damping.
                const float rest = travel * (1.0f - Mathf::Clamp01(wheel.suspensionSpring.targetPosition));
                const float closing = -Vector3::Dot(pointVelocity, c.up);
                // The damper adds force while the wheel closes on the ground and takes it away
                // while it leaves. The floor of zero stops the suspension from pulling the body
                // down.
                const float spring = std::max(wheel.suspensionSpring.spring * (c.compression - rest) +
                                                  wheel.suspensionSpring.damper * closing,
                                              0.0f);
                const Quaternion steer = Quaternion::AngleAxis(wheel.steerAngle, c.up);
                // Projecting the steered heading onto the ground plane makes drive and brake
                // forces run along a slope instead of into it.
                Vector3 forward =
                    Vector3::ProjectOnPlane(steer * wheel.transform()->forward(), c.normal).normalized();
                const Vector3 side = Vector3::Cross(c.normal, forward).normalized();
                const float vf = Vector3::Dot(pointVelocity, forward);
                const float vs = Vector3::Dot(pointVelocity, side);
                const float radius = std::max(wheel.radius, 1e-3f);
                float longitudinal = wheel.motorTorque / radius;
                const float brake = std::fabs(wheel.brakeTorque) / radius;
                // Braking stops the wheel's roll but never reverses it within a sub-step.
                const float stopping = std::fabs(vf) * share / h;
                // With forward speed 0.1, share 300 and h 0.005, the stopping force is 6000, and
                // any stronger brake is cut to that.
                longitudinal -= Mathf::Sign(vf) * std::min(brake, stopping);
                // The force that would cancel the wheel's share of sideways motion within one
                // sub-step: a side speed of 2 with share 300 and h 0.005 asks for 120000. The grip
                // limit below usually decides how much of it is applied.
                float lateral = -vs * share / h;
                // The floor of 0.5 keeps the slip angle small near standstill: side speed 0.1 at
                // no forward speed gives about 0.2 radians instead of a quarter turn.
                sideSlip[i] = std::atan2(std::fabs(vs), std::max(std::fabs(vf), 0.5f));
                forwardSlip[i] = spring > 0.0f ? std::fabs(longitudinal) / spring : 0.0f;
                const float forwardGrip = wheel.forwardFriction.Evaluate(forwardSlip[i]) * spring;
                const float sideGrip = wheel.sidewaysFriction.Evaluate(sideSlip[i]) * spring;
                // Grip scales with the suspension load, so an unloaded wheel can neither drive nor
                // hold sideways. The two directions are limited separately.
                longitudinal = Mathf::Clamp(longitudinal, -forwardGrip, forwardGrip);
                lateral = Mathf::Clamp(lateral, -sideGrip, sideGrip);
                const Vector3 force = c.up * spring + forward * longitudinal + side * lateral;
                // Velocities change at once, so the next wheel in the same sub-step already sees
                // this wheel's effect.
                v += force * (h / r.mass);
                w += InverseInertiaTimes(r, Vector3::Cross(arm, force)) * h;
                suspension[i] = spring;
            }
        }
        rb._velocity = v;
        rb._angularVelocity = w;
        for (size_t i = 0; i < contacts.size(); ++i) {
            const Contact& c = contacts[i];
            WheelCollider& wheel = *c.wheel;
            wheel._grounded = c.grounded;
            wheel._compression = c.compression;
            const float radius = std::max(wheel.radius, 1e-3f);
            float rollSpeed = 0.0f;
            if (c.grounded) {
                const Quaternion steer = Quaternion::AngleAxis(wheel.steerAngle, c.up);
                const Vector3 forward =
                    Vector3::ProjectOnPlane(steer * wheel.transform()->forward(), c.normal).normalized();
                const Vector3 arm = c.point - com;
                // Rolling speed comes from the final velocities at the contact point itself,
                // without the forceAppPointDistance offset used for the forces.
                rollSpeed = Vector3::Dot(v + Vector3::Cross(w, arm) - c.groundVelocity, forward);
                wheel._hit.collider = c.ground;
                wheel._hit.point = c.point;
                wheel._hit.normal = c.normal;
                wheel._hit.forwardDir = forward;
                wheel._hit.sidewaysDir = Vector3::Cross(c.normal, forward).normalized();
                // Load and slips are those of the last sub-step, not averages. A wheel in the air
                // skips this branch and leaves its previous hit data in place.
                wheel._hit.force = suspension[i];
                wheel._hit.forwardSlip = forwardSlip[i];
                wheel._hit.sidewaysSlip = sideSlip[i];
            } else {
                // In the air the wheel spins down under its own damping.
                rollSpeed = wheel._rpm / 60.0f * 2.0f * Mathf::PI * radius;
                rollSpeed *= Mathf::Clamp01(1.0f - wheel.wheelDampingRate * dt);
            }
            // A braked wheel in the air stops at once, as there is no ground speed to follow.
            if (std::fabs(wheel.brakeTorque) > 0.0f && !c.grounded) rollSpeed = 0.0f;
            // Surface speed to revolutions per minute, the inverse of the airborne conversion
            // above: about 25.13 at radius 0.4 is 600.
            wheel._rpm = rollSpeed / (2.0f * Mathf::PI * radius) * 60.0f;
            wheel._spinDegrees =
                Mathf::Repeat(wheel._spinDegrees + rollSpeed / radius * dt * Mathf::Rad2Deg, 360.0f);
        }
    }
}

}  // namespace engine::detail
