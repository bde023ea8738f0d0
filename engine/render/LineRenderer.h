#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline through points, in world space or the object's own.
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin; negative counts are taken as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are reported and ignored.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Sets the count as well.
    void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
    const std::vector<Vector3>& positions() const { return _positions; }

private:
    static const TypeRegistration<LineRenderer> _registration;

    std::vector<Vector3> _positions;
};

}  // namespace engine
