#pragma once

#include <functional>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Handle.h"
#include "framework/core/Singleton.h"

namespace engine {
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace engine

// The camera rig of a scene: decides which virtual camera the brain shows and with which blend and
// far clip, switches the first-person hands camera, shakes cameras and sets the player's field of
// view. Exclusivity comes from switching every other camera it has shown off, not from priorities.
class CamController : public QzSingletonDestroy<CamController> {
public:
    static constexpr float DefaultBlendTime = 0.5f;
    static constexpr float HighQualityFarClipPlane = 200.0f;
    static constexpr float LowQualityFarClipPlane = 100.0f;
    static constexpr float OriginFieldOfView = 60.0f;

    engine::Handle<engine::CameraBrain> cinemachineBrain;
    engine::Handle<engine::VirtualCamera> playerCam;
    engine::Handle<engine::Camera> fpvCam;

    float CurrentFarClipPlaneSetting() const;
    engine::VirtualCamera* ActiveVCam() const { return _activeVCam.get(); }

    void SetVCamActive(engine::VirtualCamera* vCam, float blendTime);
    void SetActivePlayerVCam(float blendTime);
    // Keeps the blend of the last ordinary switch; `cb` runs `changeTime` game seconds later unless
    // the rig's object is switched off or destroyed first.
    void SetVCamActiveWithCallback(engine::VirtualCamera* vCam, std::function<void()> cb, float changeTime);
    void SetActivePlayerVCamWithCallBack(std::function<void()> cb, float changeTime);
    void SetFPVCamActive(bool active);
    void Shake(float strength, float duration);
    void ShakeFPV(float strength, float duration);
    void SetPlayerFOV(float fov);
    void SetPlayerFOVOrigin();
    void UpdateQualitySetting();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(engine::VirtualCamera* vCam);
    static void ShakeTransform(engine::VirtualCamera* vCam, float strength, float duration);
    engine::Routine CallAfter(std::function<void()> cb, float seconds);

    std::vector<engine::Handle<engine::VirtualCamera>> _vCams;
    engine::Handle<engine::VirtualCamera> _activeVCam;
};
