#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraState.h"
#include "engine/render/LensSettings.h"

namespace engine {

class Transform;

// A shot the camera brain can take: a pose and a lens. Among the enabled virtual cameras on active
// objects the one of highest priority is live; on a tie the one enabled last wins, so switching a
// camera on is how a shot is chosen.
class VirtualCamera : public Component {
public:
    int priority = 10;
    // With a follow target the camera sits at its position plus `followOffset` (world axes); with a
    // look-at target it turns to face it. Without them it keeps its own transform's pose.
    Handle<Transform> follow;
    Handle<Transform> lookAt;
    Vector3 followOffset;
    LensSettings lens;

    // The pose and lens proposed now, impulse offset included (computed at each brain update).
    const CameraState& state() const { return _state; }
    // Order of enabling among virtual cameras; later is larger.
    int64_t activationOrder() const { return _activationOrder; }
    bool isLive() const;

    // Moves the camera's transform along its targets and works out its state.
    void UpdateState();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VirtualCameraSystem;

    CameraState _state;
    int64_t _activationOrder = 0;
};

}  // namespace engine
