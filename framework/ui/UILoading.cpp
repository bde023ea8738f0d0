/*
 * Tracks a loading bar's value and moves it towards a target each frame. Progress sets target and
 * speed, and Update does the moving.
 */
#include "framework/ui/UILoading.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<UILoading> registration("UILoading", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
}  // namespace

void UILoading::Progress(float progress, float speed) {
    _target = std::clamp(progress, 0.0f, 1.0f);
    _speed = speed;
    if (speed <= 0.0f) _value = _target;
}

void UILoading::Show() {
    if (_shown) return;
    _shown = true;
    engine::Debug::Log("loading view shown");
}

void UILoading::Hide() {
    if (!_shown) return;
    _shown = false;
    engine::Debug::Log("loading view hidden");
}

void UILoading::Update() {
    if (_value == _target || _speed <= 0.0f) return;
    const float step = _speed * engine::Time::deltaTime();
    // The clamp lands exactly on the target, which lets the equality test above end the motion.
    // From 0.2 towards 1 at speed 0.5, a 0.1 s frame gives 0.25.
    _value = _value < _target ? std::min(_value + step, _target) : std::max(_value - step, _target);
}
