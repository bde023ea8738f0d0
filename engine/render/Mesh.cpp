/*
 * Stores geometry and keeps the triangle indices within the vertex list and the bounds in step
 * with it. Vertices must be set before the triangles that use them, since SetTriangles checks
 * against the current list.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    for (int index : _triangles) {
        // Only the upper end needs a test, as SetTriangles refuses negative indices. One bad index
        // drops the whole list.
        if (index >= static_cast<int>(_vertices.size())) {
            Debug::LogError("mesh \"" + name() + "\": triangles point past the new " +
                            std::to_string(_vertices.size()) + " vertices and are dropped");
            _triangles.clear();
            break;
        }
    }
    RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("mesh \"" + name() + "\": " + std::to_string(triangles.size()) +
                        " triangle indices is not a multiple of three");
        return false;
    }
    // Everything is checked before the move, so a refused list leaves the old triangles in place.
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(_vertices.size())) {
            Debug::LogError("mesh \"" + name() + "\": triangle index " + std::to_string(index) +
                            " is out of range of " + std::to_string(_vertices.size()) + " vertices");
            return false;
        }
    }
    _triangles = std::move(triangles);
    return true;
}

void Mesh::Clear() {
    _vertices.clear();
    _triangles.clear();
    _bounds = Bounds();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starts at the first vertex, not the origin: points at x = 5 and x = 7 give bounds from 5 to
    // 7, without 0.
    Bounds b(_vertices.front(), Vector3::zero());
    for (const Vector3& v : _vertices)
        b.Encapsulate(v);
    _bounds = b;
}

}  // namespace engine
