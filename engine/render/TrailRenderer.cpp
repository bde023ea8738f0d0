/*
 * Records where the object has been as timed world points, oldest first. Each LateUpdate drops
 * expired points from the front, then lays a new one if emitting and far enough from the last.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<TrailRenderer> registration("TrailRenderer", [](auto& t) {
    t.template Base<Renderer>();
    t.Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Method("Clear", &TrailRenderer::Clear);
});
}  // namespace

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    _points.push_back({position, Engine::Current().clock().time()});
}

void TrailRenderer::LateUpdate() {
    const double now = Engine::Current().clock().time();
    // Points are appended in time order, so the loop can stop at the first one still young. With a
    // lifetime of 5, a point laid at 2.0 goes once the clock reads 7.0.
    while (!_points.empty() && now - _points.front().time >= time)
        _points.pop_front();
    // Tested after expiry, so an existing trail still fades while emitting is off.
    if (!emitting) return;
    const Vector3 here = transform()->position();
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= minVertexDistance)
        AddPosition(here);
}

}  // namespace engine
