/*
 * Compares position and ground contact with the previous frame to spot events, then writes a timed
 * position line when one is due. A frame logs at most one event, plus possibly the timed line.
 */
#include "player/PlayerTraceLog.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "player/movement/PlayerDefaultMovement.h"

namespace {
const engine::TypeRegistration<PlayerTraceLog> registration("PlayerTraceLog", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("movement", &PlayerTraceLog::movement).Field("interval", &PlayerTraceLog::interval);
});

// Farther than anyone walks or falls in a frame: the player was put somewhere.
constexpr float kTeleportDistance = 5.0f;
}  // namespace

void PlayerTraceLog::Start() {
    // A movement set in the scene wins over the one on this object. With neither, jumps and
    // landings are not reported.
    if (!movement) movement = GetComponent<PlayerDefaultMovement>();
    _lastPosition = transform()->position();
    _nextLine = engine::Time::time();
}

void PlayerTraceLog::Update() {
    const engine::Vector3 position = transform()->position();
    const bool grounded = movement && movement->IsGrounded();
    // Tested first, so a teleport that also changes ground contact is logged only as "put back".
    if ((position - _lastPosition).magnitude() > kTeleportDistance)
        Write("put back");
    else if (movement && movement->CanMove() && _wasGrounded && !grounded && movement->VerticalSpeed() > 0.0f)
        Write("jumps");
    else if (!_wasGrounded && grounded)
        Write("lands");
    // Stored before the early return below, because the next frame needs them even when no timed
    // line is due.
    _wasGrounded = grounded;
    _lastPosition = position;
    // The small slack accepts a frame just short of the deadline: 2.99995 counts as 3.
    if (engine::Time::time() + 1e-4f < _nextLine) return;
    // Stepping from the deadline rather than from now stops drift: a line due at 1 but written at
    // 1.03 is still followed by one due at 2.
    _nextLine += interval;
    Write("at");
}

void PlayerTraceLog::Write(const char* what) const {
    const engine::Vector3 p = transform()->position();
    const float heading = transform()->eulerAngles().y;
    const float pitch = movement ? movement->pitch : 0.0f;
    char line[160];
    std::snprintf(line, sizeof line, "player: %s (%.2f, %.2f, %.2f) heading %.0f pitch %.0f", what, p.x, p.y,
                  p.z, heading, pitch);
    engine::Debug::Log(line);
}
