#pragma once

#include <deque>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// Leaves a line behind a moving object: a point each time it has moved `minVertexDistance`, each point
// fading out `time` seconds (game time) after it was laid. Points are in world space.
class TrailRenderer : public Renderer {
public:
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;
    void AddPosition(const Vector3& position);
    void Clear() { _points.clear(); }

    // After the frame's updates, so the trail sees where the object ended up.
    void LateUpdate() override;
    void OnDisable() override { Clear(); }

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::deque<Point> _points;
};

}  // namespace engine
