#pragma once

// Private to engine/physics: Bullet shapes built from collider descriptions, and the geometry
// helpers (closest point, bounds) that work on the same descriptions.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ColliderShape.h"

namespace engine::detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // owned storage of a static mesh
    explicit operator bool() const { return shape != nullptr; }
};

// Where a shape sits in the world: its transform's pose moved by the scaled centre.
struct ShapeFrame {
    Vector3 position;
    Quaternion rotation;
};

Vector3 AbsScale(const Vector3& scale);
float BoxMargin(const Vector3& halfExtents);
ShapeFrame FrameOf(const ColliderShape& shape, const Vector3& position, const Quaternion& rotation,
                   const Vector3& scale);

// Null (with `problem` set) when the description cannot make a shape at all.
// `forceConvex` turns a static mesh into its hull, for meshes on moving bodies.
BuiltShape BuildShape(const ColliderShape& shape, const Vector3& scale, bool forceConvex,
                      std::string& problem);

// World-space geometry; sizes are clamped the way BuildShape clamps them.
Vector3 ClosestPointOnShape(const ColliderShape& shape, const Vector3& scale, const ShapeFrame& frame,
                            const Vector3& point);
Bounds BoundsOfShape(const ColliderShape& shape, const Vector3& scale, const ShapeFrame& frame);

}  // namespace engine::detail
