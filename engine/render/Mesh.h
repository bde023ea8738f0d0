#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

// Geometry as data: vertices and triangle indices (three per triangle). Built by code (spline
// volumes, baked skinned poses); nothing is uploaded headless.
class Mesh : public Object {
public:
    Mesh() { SetName("Mesh"); }

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    const Bounds& bounds() const { return _bounds; }

    // Also recomputes the bounds. Triangles that point past the new vertices are dropped, with a message.
    void SetVertices(std::vector<Vector3> vertices);
    // Refused, with a message, when the count is not a multiple of three or an index is out of range.
    bool SetTriangles(std::vector<int> triangles);
    void Clear();
    void RecalculateBounds();

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    Bounds _bounds;
};

}  // namespace engine
