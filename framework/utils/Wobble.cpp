/*
 * Each frame the stored push decays, swings through a sine and goes to the material, and only then
 * is this frame's motion measured and added. A movement therefore shows in the material one frame
 * later. The last position and rotation are kept for the next comparison.
 */
#include "framework/utils/Wobble.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

void Wobble::Start() {
    _rend = gameObject()->GetComponent<engine::Renderer>();
}

void Wobble::Update() {
    const float dt = engine::Time::deltaTime();
    _time += dt;

    // Clamping the share to 1 keeps a long frame from pulling the push past zero. With Recovery 1
    // and a 0.02 s frame, 2% of it is lost.
    const float t = engine::Mathf::Clamp01(dt * Recovery);
    _wobbleAmountToAddX = engine::Mathf::LerpUnclamped(_wobbleAmountToAddX, 0.0f, t);
    _wobbleAmountToAddZ = engine::Mathf::LerpUnclamped(_wobbleAmountToAddZ, 0.0f, t);

    _pulse = 2.0f * engine::Mathf::PI * WobbleSpeed;
    const float s = std::sin(_pulse * _time);
    _wobbleAmountX = engine::Mathf::Clamp(_wobbleAmountToAddX * s, -1.0f, 1.0f);
    _wobbleAmountZ = engine::Mathf::Clamp(_wobbleAmountToAddZ * s, -1.0f, 1.0f);

    if (_rend) {
        if (engine::Material* material = _rend->material()) {
            material->SetFloat("_WobbleX", _wobbleAmountX);
            material->SetFloat("_WobbleZ", _wobbleAmountZ);
        }
    }

    const engine::Vector3 position = transform()->position();
    const engine::Vector3 euler = transform()->eulerAngles();
    // A frame without time (the first one, a paused game) has no speed to read.
    if (dt > 0.0f) _velocity = (_lastPos - position) / dt;
    _angularVelocity = euler - _lastRot;

    // Velocity is old minus new position, so the push runs against the movement. The clamp limits
    // what one frame adds, not the sum: with MaxWobble 0.01, a speed of 0.5 adds 0.005 and a speed
    // of 3 adds 0.01.
    _wobbleAmountToAddX +=
        engine::Mathf::Clamp((_velocity.x + _angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    _wobbleAmountToAddZ +=
        engine::Mathf::Clamp((_velocity.z + _angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);

    _lastPos = position;
    _lastRot = euler;
}

namespace {
const engine::TypeRegistration<Wobble> registration("Wobble", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("MaxWobble", &Wobble::MaxWobble)
        .Field("WobbleSpeed", &Wobble::WobbleSpeed)
        .Field("Recovery", &Wobble::Recovery);
});
}  // namespace
