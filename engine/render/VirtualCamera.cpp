/*
 * Turns a shot's targets, lens and shake into the state a camera proposes. OnEnable joins the
 * system, which numbers the activation, and works out a state at once so that a newly enabled
 * camera doesn't offer an old one; OnDisable leaves the system. The system calls UpdateState again
 * at each tick for enabled cameras.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/ImpulseListener.h"
#include "engine/render/VirtualCameraSystem.h"

namespace engine {

namespace {
const TypeRegistration<LensSettings> lensRegistration("LensSettings", [](auto& t) {
    t.Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
});

const TypeRegistration<VirtualCamera> registration("VirtualCamera", [](auto& t) {
    t.template Base<Component>();
    t.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("lens", &VirtualCamera::lens);
});
}  // namespace

bool VirtualCamera::isLive() const {
    const auto* system = Engine::Current().FindService<VirtualCameraSystem>();
    return system && system->Live() == this;
}

void VirtualCamera::UpdateState() {
    Transform* t = transform();
    if (const Transform* target = follow.get()) t->SetPosition(target->position() + followOffset);
    if (const Transform* target = lookAt.get()) {
        // Measured after the follow move, so the camera aims from its new place. The limit below
        // is on the squared length: 1e-10 means a distance of 0.00001.
        const Vector3 toTarget = target->position() - t->position();
        // Right on top of the target there is no direction to face; keep the last one.
        if (toTarget.sqrMagnitude() > 1e-10f) t->SetRotation(Quaternion::LookRotation(toTarget));
    }
    // Read back from the transform, so a camera without targets proposes its own pose. Starting
    // afresh each time also keeps the shake offset from adding up between updates.
    _state.position = t->position();
    _state.rotation = t->rotation();
    _state.lens = lens;
    // The shake rides on top of the shot and never moves the camera's own transform.
    if (const ImpulseListener* listener = GetComponent<ImpulseListener>())
        _state.position += listener->Offset();
}

void VirtualCamera::OnEnable() {
    Engine::Current().Service<VirtualCameraSystem>().Activate(this);
    UpdateState();
}

void VirtualCamera::OnDisable() {
    Engine::Current().Service<VirtualCameraSystem>().Deactivate(this);
}

}  // namespace engine
