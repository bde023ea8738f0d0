/*
 * Writes an on-screen widget's value straight to its control path, without queuing an event, and
 * zeroes that control when the component is disabled so that nothing stays held.
 */
#include "engine/ui/OnScreenControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/InputSystem.h"

namespace engine {

void OnScreenControl::SendValueToControl(float value) {
    SendValueToControl(Vector2{value, 0.0f});
}

void OnScreenControl::SendValueToControl(Vector2 value) {
    const std::string path = controlPathInternal();
    if (path.empty()) {
        Debug::LogWarning("on-screen control " + gameObject()->name() + " has no control path");
        return;
    }
    InputSystem::Current().WriteControl(path, value);
    _sent = true;
}

void OnScreenControl::OnDisable() {
    // Only a control this component has written to is reset, so disabling an unused one leaves a
    // value set from elsewhere alone.
    if (!_sent) return;
    _sent = false;
    const std::string path = controlPathInternal();
    if (!path.empty()) InputSystem::Current().WriteControl(path, Vector2::zero());
}

namespace {
const TypeRegistration<OnScreenControl> registration("OnScreenControl", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("controlPath", &OnScreenControl::controlPath);
});
}  // namespace

}  // namespace engine
