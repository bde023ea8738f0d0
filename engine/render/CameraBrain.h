#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/CameraBlendDefinition.h"
#include "engine/render/CameraState.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera and gives it the live virtual camera's pose and lens each frame, after
// LateUpdate. When the live camera changes it blends there with the default blend (a cut for the
// first shot, a zero length or the Cut style); blends take game time unless told to ignore the scale.
// Blending away from a camera that was switched off starts from where the output last was.
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    bool ignoreTimeScale = false;

    VirtualCamera* activeVirtualCamera() const { return _live.get(); }
    bool IsBlending() const { return _blending; }
    // Linear share of the running blend done, 0..1; 1 when not blending.
    float blendProgress() const;
    // The blend's eased weight of the new camera.
    float blendWeight() const;
    // The blend that runs (or ran last).
    const CameraBlendDefinition& activeBlend() const { return _blend; }
    const CameraState& outputState() const { return _output; }

    // One update: picks the live camera, moves the blend on by the frame time and applies the result.
    void ManualUpdate();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    Handle<VirtualCamera> _live;
    Handle<VirtualCamera> _from;
    CameraState _fromState;
    CameraBlendDefinition _blend;
    bool _blending = false;
    double _elapsed = 0.0;
    CameraState _output;
    bool _hasOutput = false;
};

}  // namespace engine
