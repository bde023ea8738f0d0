/*
 * Turns collider descriptions into Bullet shapes and answers closest-point and bounds questions
 * about the same descriptions without needing a built shape. The three entry points take the
 * absolute scale first and then share the size helpers, so box, sphere and capsule dimensions
 * agree between simulation and queries. FrameOf gives the pose that the queries expect: they work
 * in that frame's local space and turn the result back to world space. No state is kept between
 * calls, so a convex query builds its hull anew each time.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/detail/BulletConvert.h"

namespace engine::detail {

namespace {
constexpr float kMinSize = 1e-4f;

// Makes a size usable: the sign is dropped, and zero, tiny, infinite or NaN values become
// kMinSize. So -2 gives 2, while 0 gives 0.0001.
float Positive(float v) {
    const float a = std::fabs(v);
    return std::isfinite(a) && a >= kMinSize ? a : kMinSize;
}

float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 2 ? v.z : v.y);
}

Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up());
}

Vector3 BoxHalf(const ColliderShape& s, const Vector3& scale) {
    return {Positive(s.size.x * scale.x) * 0.5f, Positive(s.size.y * scale.y) * 0.5f,
            Positive(s.size.z * scale.z) * 0.5f};
}

// A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 2, 3)
// becomes 1.5. The scale must already be absolute, or a negative axis would lose the comparison.
float SphereRadius(const ColliderShape& s, const Vector3& scale) {
    return Positive(s.radius * std::max({scale.x, scale.y, scale.z}));
}

// Radius and half length of the inner segment.
void CapsuleDims(const ColliderShape& s, const Vector3& scale, float& radius, float& halfSegment) {
    // The height includes both caps. Radius 0.5 and height 2 along y under scale (1, 2, 1) give
    // radius 0.5, full height 4 and a half segment of 1.5. A height below twice the radius gives a
    // half segment of 0, which is a sphere.
    const int axis = std::clamp(s.direction, 0, 2);
    float radial = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) radial = std::max(radial, Axis(scale, i));
    radius = Positive(s.radius * radial);
    const float height = Positive(s.height * Axis(scale, axis));
    halfSegment = std::max(height * 0.5f - radius, 0.0f);
}

bool HasMesh(const ColliderShape& s) {
    return s.vertices && !s.vertices->empty();
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A capsule shrunk to a sphere has both ends in one place; returning early avoids dividing by
    // zero.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Tests the corners and edges first and returns at the first region that holds p; only a point
// over the face reaches the end. The order matters, since each edge is tested after the corners it
// joins.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Region tests after Ericson, Real-Time Collision Detection 5.1.5.
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the unscaled weights of the corners. For a (0,0,0), b (1,0,0), c (0,1,0)
    // and p (0.25,0.25,1) they are 0.5, 0.25 and 0.25, which gives (0.25,0.25,0).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}
}  // namespace

// Half extents (1, 0.004, 1) give a margin of 0.002, so a thin box is never all margin; from a
// smallest half extent of 0.01 upwards the 0.005 cap applies.
float BoxMargin(const Vector3& half) {
    // Bullet rounds box corners by the margin; keep it small so corners stay where they are.
    return std::min(0.005f, std::min({half.x, half.y, half.z}) * 0.5f);
}

Vector3 AbsScale(const Vector3& scale) {
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

// The scale keeps its sign here, unlike in the size helpers: a centre of (1, 0, 0) under an x
// scale of -2 moves two units towards negative x.
ShapeFrame FrameOf(const ColliderShape& shape, const Vector3& position, const Quaternion& rotation,
                   const Vector3& scale) {
    return {position + rotation * Vector3::Scale(shape.center, scale), rotation};
}

// `problem` is written only when something is wrong and a later message replaces an earlier one,
// so pass it in empty to tell whether this call had trouble.
BuiltShape BuildShape(const ColliderShape& s, const Vector3& rawScale, bool forceConvex,
                      std::string& problem) {
    const Vector3 scale = AbsScale(rawScale);
    BuiltShape out;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Written as a negated test so that NaN sizes are reported as well.
            if (!(s.size.x > 0.0f && s.size.y > 0.0f && s.size.z > 0.0f))
                problem = "box size must be above zero on every axis; clamped";
            const Vector3 half = BoxHalf(s, scale);
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(BoxMargin(half));
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            if (!(s.radius > 0.0f)) problem = "sphere radius must be above zero; clamped";
            out.shape = std::make_unique<btSphereShape>(SphereRadius(s, scale));
            break;
        case ColliderShape::Kind::Capsule: {
            if (!(s.radius > 0.0f && s.height > 0.0f))
                problem = "capsule radius and height must be above zero; clamped";
            float radius = 0.0f, half = 0.0f;
            CapsuleDims(s, scale, radius, half);
            const int axis = std::clamp(s.direction, 0, 2);
            // Bullet's capsule height is the distance between the cap centres, without the caps,
            // hence twice the half segment.
            if (axis == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(radius, half * 2.0f);
            else if (axis == 2)
                out.shape = std::make_unique<btCapsuleShapeZ>(radius, half * 2.0f);
            else
                out.shape = std::make_unique<btCapsuleShape>(radius, half * 2.0f);
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::Mesh: {
            if (!HasMesh(s)) {
                problem = "mesh has no vertices; the collider is left out of the world";
                return out;
            }
            const auto& vertices = *s.vertices;
            if (s.kind == ColliderShape::Kind::ConvexMesh || forceConvex) {
                if (s.kind == ColliderShape::Kind::Mesh)
                    problem = "a non-convex mesh on a body is taken as its convex hull";
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update for each point; the single
                // recalcLocalAabb below must follow, or the hull would keep stale bounds.
                for (const Vector3& v : vertices)
                    hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.005f);
                out.shape = std::move(hull);
                break;
            }
            auto mesh = std::make_unique<btTriangleMesh>();
            const std::vector<int>* tris = s.triangles;
            int skipped = 0;
            const int count = static_cast<int>(vertices.size());
            // Stops before an incomplete triple: seven indices give triangles at 0 and 3, and the
            // last index is dropped. A null list skips the loop and ends in the no-triangles case
            // below.
            for (size_t i = 0; tris && i + 2 < tris->size(); i += 3) {
                const int a = (*tris)[i], b = (*tris)[i + 1], c = (*tris)[i + 2];
                // One bad index drops the whole triangle; the check has to come before the
                // vertices are read.
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
                    ++skipped;
                    continue;
                }
                mesh->addTriangle(ToBt(Vector3::Scale(vertices[static_cast<size_t>(a)], scale)),
                                  ToBt(Vector3::Scale(vertices[static_cast<size_t>(b)], scale)),
                                  ToBt(Vector3::Scale(vertices[static_cast<size_t>(c)], scale)));
            }
            if (skipped > 0)
                problem = std::to_string(skipped) + " triangle(s) with indices out of range skipped";
            if (tris && tris->size() % 3 != 0)
                problem = "triangle list length is not a multiple of 3; the rest skipped";
            if (mesh->getNumTriangles() == 0) {
                problem = "mesh has no usable triangles; the collider is left out of the world";
                return out;
            }
            // The Bullet shape refers to the triangle mesh and does not copy it, so the mesh is
            // handed over in the result and must live as long as the shape is used.
            out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            out.mesh = std::move(mesh);
            break;
        }
    }
    return out;
}

// A point inside a box, sphere, capsule or convex hull comes back unchanged. A triangle mesh has
// no inside, so the answer lies on its surface. Without usable mesh data the query point itself is
// returned.
Vector3 ClosestPointOnShape(const ColliderShape& s, const Vector3& rawScale, const ShapeFrame& frame,
                            const Vector3& point) {
    const Vector3 scale = AbsScale(rawScale);
    const Vector3 local = Quaternion::Inverse(frame.rotation) * (point - frame.position);
    Vector3 result = local;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = BoxHalf(s, scale);
            result = {std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                      std::clamp(local.z, -h.z, h.z)};
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = SphereRadius(s, scale);
            // The strict comparison also keeps a point at the very centre from being normalised,
            // as it has no direction.
            if (local.sqrMagnitude() > r * r) result = local.normalized() * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            float r = 0.0f, half = 0.0f;
            CapsuleDims(s, scale, r, half);
            const Vector3 axis = AxisVector(std::clamp(s.direction, 0, 2));
            const Vector3 c = ClosestOnSegment(axis * -half, axis * half, local);
            const Vector3 d = local - c;
            if (d.sqrMagnitude() > r * r) result = c + d.normalized() * r;
            break;
        }
        case ColliderShape::Kind::ConvexMesh: {
            if (!HasMesh(s)) break;
            btConvexHullShape hull;
            for (const Vector3& v : *s.vertices)
                hull.addPoint(ToBt(Vector3::Scale(v, scale)), false);
            hull.recalcLocalAabb();
            // Bullet adds the margin outside the hull's points; zero keeps the answer on the hull
            // itself.
            hull.setMargin(0.0f);
            // A sphere of radius zero stands for the query point, so the distance between the two
            // shapes is the distance from the point to the hull.
            btSphereShape probe(0.0f);
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver epa;
            btGjkPairDetector gjk(&probe, &hull, &simplex, &epa);
            btGjkPairDetector::ClosestPointInput input;
            input.m_transformA.setIdentity();
            input.m_transformA.setOrigin(ToBt(local));
            input.m_transformB.setIdentity();
            btPointCollector collector;
            gjk.getClosestPoints(input, collector, nullptr);
            // The collector reports the point on the second shape, the hull. A distance of zero or
            // less means touching or inside, and the local point is kept.
            if (collector.m_hasResult && collector.m_distance > 0.0f)
                result = FromBt(collector.m_pointInWorld);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!HasMesh(s) || !s.triangles) break;
            const auto& v = *s.vertices;
            const auto& t = *s.triangles;
            // Starting at infinity lets the first usable triangle win; on a tie the earlier
            // triangle stays.
            float best = std::numeric_limits<float>::infinity();
            const int count = static_cast<int>(v.size());
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || t[i] >= count || t[i + 1] >= count ||
                    t[i + 2] >= count)
                    continue;
                const Vector3 c =
                    ClosestOnTriangle(local, Vector3::Scale(v[static_cast<size_t>(t[i])], scale),
                                      Vector3::Scale(v[static_cast<size_t>(t[i + 1])], scale),
                                      Vector3::Scale(v[static_cast<size_t>(t[i + 2])], scale));
                const float d = (c - local).sqrMagnitude();
                if (d < best) {
                    best = d;
                    result = c;
                }
            }
            break;
        }
    }
    return frame.position + frame.rotation * result;
}

Bounds BoundsOfShape(const ColliderShape& s, const Vector3& rawScale, const ShapeFrame& frame) {
    const Vector3 scale = AbsScale(rawScale);
    const Vector3 ax = frame.rotation * Vector3::right();
    const Vector3 ay = frame.rotation * Vector3::up();
    const Vector3 az = frame.rotation * Vector3::forward();
    Bounds b;
    b.center = frame.position;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = BoxHalf(s, scale);
            // Each world extent sums what the three rotated half axes reach along it. Half extents
            // of 1 turned 45 degrees about y reach about 1.41 along x and z, and still 1 along y.
            b.extents = {std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
                         std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
                         std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z};
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = SphereRadius(s, scale);
            b.extents = {r, r, r};
            break;
        }
        case ColliderShape::Kind::Capsule: {
            float r = 0.0f, half = 0.0f;
            CapsuleDims(s, scale, r, half);
            const Vector3 axis = frame.rotation * AxisVector(std::clamp(s.direction, 0, 2));
            // The segment's reach along each world axis plus the radius on all sides: radius 0.5
            // and half segment 1.5 lying along x give (2, 0.5, 0.5).
            b.extents = {std::fabs(axis.x) * half + r, std::fabs(axis.y) * half + r,
                         std::fabs(axis.z) * half + r};
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::Mesh: {
            if (!HasMesh(s)) {
                b.extents = Vector3::zero();
                break;
            }
            bool first = true;
            for (const Vector3& v : *s.vertices) {
                const Vector3 w = frame.position + frame.rotation * Vector3::Scale(v, scale);
                // The first vertex replaces the starting box, because the frame's origin need not
                // lie within the mesh and would otherwise enlarge the bounds.
                if (first) {
                    b = Bounds(w, Vector3::zero());
                    first = false;
                } else {
                    b.Encapsulate(w);
                }
            }
            break;
        }
    }
    return b;
}

}  // namespace engine::detail
