/*
 * Turns a box, quad or indexed mesh into world-space triangles for baking. CollectTriangles builds
 * local corners for the chosen shape and sends each triangle through one lambda, which applies the
 * transform and keeps the winding right. Points are appended in threes, and the area field plays
 * no part here.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const EnumRegistration<NavMeshSourceShape> shapeNames({{"Box", 0}, {"Quad", 1}, {"Mesh", 2}});

const TypeRegistration<NavMeshSource> registration("NavMeshSource", [](auto& t) {
    t.template Base<Component>();
    t.Field("shape", &NavMeshSource::shape)
        .Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size)
        .Field("vertices", &NavMeshSource::vertices)
        .Field("triangles", &NavMeshSource::triangles)
        .Field("area", &NavMeshSource::area);
});
}  // namespace

void NavMeshSource::CollectTriangles(std::vector<Vector3>& out) const {
    const Transform& t = *transform();
    // A mirrored transform turns the winding over; turn it back so tops stay tops.
    const Vector3 s = t.lossyScale();
    // An odd number of negative scales mirrors: (-1, 1, 1) does, while (-1, -1, 1) is only a half
    // turn and keeps the winding.
    const bool mirrored = s.x * s.y * s.z < 0.0f;
    auto emit = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        out.push_back(t.TransformPoint(a));
        out.push_back(t.TransformPoint(mirrored ? c : b));
        out.push_back(t.TransformPoint(mirrored ? b : c));
    };
    const Vector3 h = size * 0.5f;
    const Vector3& o = center;
    switch (shape) {
        case NavMeshSourceShape::Quad: {
            // Lies flat in local space, so size.y is ignored. The order a, b, c is clockwise seen
            // from above: for a 2 by 2 quad, (b - a) cross (c - a) is (0, 4, 0), pointing up.
            const Vector3 a = o + Vector3(-h.x, 0, -h.z), b = o + Vector3(-h.x, 0, h.z);
            const Vector3 c = o + Vector3(h.x, 0, h.z), d = o + Vector3(h.x, 0, -h.z);
            emit(a, b, c);
            emit(a, c, d);
            break;
        }
        case NavMeshSourceShape::Box: {
            Vector3 v[8];
            // Bit 0 of the index is x, bit 1 is y and bit 2 is z, so corners 2, 3, 6 and 7 form
            // the top.
            for (int i = 0; i < 8; ++i)
                v[i] = o + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
            // Faces as quads of corner indices, each wound clockwise seen from outside.
            static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                            {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
            // Each face is split along its first and third corner: the top {2, 6, 7, 3} becomes 2,
            // 6, 7 and 2, 7, 3.
            for (const auto& f : faces) {
                emit(v[f[0]], v[f[1]], v[f[2]]);
                emit(v[f[0]], v[f[2]], v[f[3]]);
            }
            break;
        }
        case NavMeshSourceShape::Mesh: {
            const int n = static_cast<int>(vertices.size());
            if (triangles.size() % 3 != 0)
                Debug::LogWarning(gameObject()->name() +
                                  ": NavMeshSource triangles are not in threes; the rest is left out");
            // Adding to i avoids size() - 2, which would wrap round for an empty list. With 7
            // indices, i takes 0 and 3 and the seventh is dropped.
            for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
                // Checked before the casts to size_t, which would turn a negative index into a
                // huge one. Only the faulty triangle is skipped.
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
                    Debug::LogWarning(gameObject()->name() + ": NavMeshSource triangle " +
                                      std::to_string(i / 3) + " names a vertex it does not have; left out");
                    continue;
                }
                emit(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)],
                     vertices[static_cast<size_t>(c)]);
            }
            break;
        }
    }
}

}  // namespace engine
