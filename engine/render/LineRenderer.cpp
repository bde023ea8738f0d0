/*
 * Holds a line's points and guards access to them by index. SetPositionCount has to make room
 * before SetPosition can write a point.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

// Being a static member gives the lambda access to the private _positions.
const TypeRegistration<LineRenderer> LineRenderer::_registration("LineRenderer", [](auto& t) {
    t.template Base<Renderer>();
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("positions", &LineRenderer::_positions);
});

void LineRenderer::SetPositionCount(int count) {
    // Shrinking drops points from the end; growing keeps the existing ones.
    _positions.resize(count < 0 ? 0 : static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        // The name is looked up only if there is a game object, so a detached line can still
        // report the error.
        Debug::LogError("line \"" + (gameObject() ? gameObject()->name() : std::string()) + "\": point " +
                        std::to_string(index) + " is out of its " + std::to_string(positionCount()) +
                        " points");
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index here gives the zero vector without a message.
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return _positions[static_cast<size_t>(index)];
}

}  // namespace engine
