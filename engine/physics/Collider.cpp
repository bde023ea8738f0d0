/*
 * Registers a collider with the physics world while it is enabled, and answers geometry questions
 * about that collider alone. Each question takes the subclass's local Shape and combines it with
 * the transform's pose and scale at the time of the call, so no stored pose is used. Raycast
 * builds a temporary Bullet object for this and tests only that.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace engine {

namespace {
const TypeRegistration<Collider> registration("Collider", [](auto& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
});

detail::ShapeFrame FrameFor(const Collider& c, const ColliderShape& shape) {
    const Transform& t = *c.transform();
    return detail::FrameOf(shape, t.position(), t.rotation(), t.lossyScale());
}
}  // namespace

void Collider::OnEnable() {
    _world = &Engine::Current().Service<PhysicsWorld>();
    _world->Register(*this);
}

// Clearing _world makes a second disable do nothing, and derived classes can test it to see
// whether the collider is registered.
void Collider::OnDisable() {
    if (_world) _world->Unregister(*this);
    _world = nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    return Rigidbody::Carrying(transform());
}

Bounds Collider::bounds() const {
    const ColliderShape shape = Shape();
    return detail::BoundsOfShape(shape, transform()->lossyScale(), FrameFor(*this, shape));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const ColliderShape shape = Shape();
    return detail::ClosestPointOnShape(shape, transform()->lossyScale(), FrameFor(*this, shape), position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative distances.
    if (!isActiveAndEnabled() || !(maxDistance > 0.0f) || ray.direction.sqrMagnitude() == 0.0f) return false;
    const ColliderShape shape = Shape();
    const Vector3 scale = transform()->lossyScale();
    const detail::ShapeFrame frame = FrameFor(*this, shape);
    // A closest point equal to the origin means the ray starts inside. Mesh shapes skip this test.
    if (shape.kind != ColliderShape::Kind::Mesh &&
        detail::ClosestPointOnShape(shape, scale, frame, ray.origin) == ray.origin)
        return false;
    std::string problem;
    detail::BuiltShape built = detail::BuildShape(shape, scale, false, problem);
    if (!built) return false;
    btCollisionObject object;
    object.setCollisionShape(built.shape.get());
    const btTransform pose = detail::ToBt(frame.position, frame.rotation);
    object.setWorldTransform(pose);
    // The cap keeps the end point finite when maxDistance is infinite. The distance reported below
    // is the hit fraction times this length: 0.25 of 100 gives 25.
    const float length = std::min(maxDistance, 1.0e4f);
    const btVector3 from = detail::ToBt(ray.origin);
    const btVector3 to = detail::ToBt(ray.origin + ray.direction * length);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    btCollisionWorld::rayTestSingle(start, end, &object, built.shape.get(), pose, callback);
    if (!callback.hasHit()) return false;
    hit.collider = const_cast<Collider*>(this);
    Rigidbody* rb = attachedRigidbody();
    hit.rigidbody = rb;
    // With a body attached, the hit names the body's transform, which may be a parent of this one.
    hit.transform = rb ? rb->transform() : transform();
    hit.point = detail::FromBt(callback.m_hitPointWorld);
    hit.normal = detail::FromBt(callback.m_hitNormalWorld).normalized();
    hit.distance = callback.m_closestHitFraction * length;
    return true;
}

}  // namespace engine
