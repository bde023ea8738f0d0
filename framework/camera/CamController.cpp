/*
 * Switches between virtual cameras by activating one object and deactivating the others shown
 * before, and keeps the far clip and the fog in step with the quality setting. Each virtual camera
 * switch goes through Show, which records the active camera that Shake and UpdateQualitySetting
 * then work on. Awake selects the player camera, and the quality event is listened to only between
 * OnEnable and OnDisable.
 */
#include "framework/camera/CamController.h"

#include "engine/async/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"

namespace {
const engine::TypeRegistration<CamController> registration("CamController", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("cinemachineBrain", &CamController::cinemachineBrain)
        .Field("playerCam", &CamController::playerCam)
        .Field("fpvCam", &CamController::fpvCam)
        .Method("SetActivePlayerVCam", &CamController::SetActivePlayerVCam)
        .Method("SetFPVCamActive", &CamController::SetFPVCamActive)
        .Method("SetPlayerFOV", &CamController::SetPlayerFOV)
        .Method("SetPlayerFOVOrigin", &CamController::SetPlayerFOVOrigin)
        .Method("UpdateQualitySetting", &CamController::UpdateQualitySetting);
});

// Fog closes in just before the far clip, so the cut-off never shows.
constexpr float kFogBand = 3.6f;
constexpr float kFovTweenTime = 0.3f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;
}  // namespace

void CamController::Awake() {
    QzSingletonDestroy<CamController>::Awake();
    // A rig that came with a template finds the brain on the scene's main camera.
    if (!cinemachineBrain)
        if (engine::Camera* main = engine::Camera::main())
            cinemachineBrain = main->GetComponent<engine::CameraBrain>();
    // Comes after the brain lookup, because the blend time is written to the brain and is dropped
    // when there is none.
    SetActivePlayerVCam(DefaultBlendTime);
    UpdateQualitySetting();
}

void CamController::OnEnable() {
    if (EventGlobalManager* events = Evm())
        events->OnUpdateQualitySetting.AddListener(this, &CamController::UpdateQualitySetting);
    // The setting may have changed while the rig was disabled and not listening, so it is applied
    // again.
    UpdateQualitySetting();
}

void CamController::OnDisable() {
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateQualitySetting.RemoveListener(
            this, &CamController::UpdateQualitySetting);
}

float CamController::CurrentFarClipPlaneSetting() const {
    // Asks without making one: a scene with no application root (a tool, a test) uses the defaults.
    const bool high = GameManager::HasInstance() ? GameManager::Instance()->data.setting.isHighQuality
                                                 : GameData::SettingData().isHighQuality;
    return high ? HighQualityFarClipPlane : LowQualityFarClipPlane;
}

void CamController::SetVCamActive(engine::VirtualCamera* vCam, float blendTime) {
    if (cinemachineBrain) cinemachineBrain->defaultBlend = {engine::CameraBlendStyle::EaseInOut, blendTime};
    Show(vCam);
}

void CamController::SetActivePlayerVCam(float blendTime) {
    SetVCamActive(playerCam.get(), blendTime);
}

void CamController::Show(engine::VirtualCamera* vCam) {
    // This also switches off vCam itself when it is already known, so showing the current camera
    // again turns its object off and back on. A camera that never passed through here is not in
    // the list and keeps its state.
    for (const auto& known : _vCams)
        if (known) known->gameObject()->SetActive(false);
    // Null is accepted: the known cameras go off, no camera is active, and Shake then does
    // nothing.
    _activeVCam = vCam;
    if (!vCam) return;
    // UpdateQualitySetting writes only to the active camera, so one that was hidden during a
    // quality change catches up here.
    vCam->lens.farClipPlane = CurrentFarClipPlaneSetting();
    vCam->gameObject()->SetActive(true);
    // Keeps each camera in the list once, however often it is shown.
    for (const auto& known : _vCams)
        if (known.get() == vCam) return;
    _vCams.emplace_back(vCam);
}

void CamController::SetVCamActiveWithCallback(engine::VirtualCamera* vCam, std::function<void()> cb,
                                              float changeTime) {
    Show(vCam);
    StartCoroutine(CallAfter(std::move(cb), changeTime));
}

void CamController::SetActivePlayerVCamWithCallBack(std::function<void()> cb, float changeTime) {
    SetVCamActiveWithCallback(playerCam.get(), std::move(cb), changeTime);
}

// The callback is taken by value so that it lives in the coroutine across the wait; a reference
// could dangle by the time it is called.
engine::Routine CamController::CallAfter(std::function<void()> cb, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Calling an empty std::function would throw, so a switch without a callback is allowed.
    if (cb) cb();
}

void CamController::SetFPVCamActive(bool active) {
    if (fpvCam) fpvCam->SetEnabled(active);
}

// The camera must not be null; both callers check it first.
void CamController::ShakeTransform(engine::VirtualCamera* vCam, float strength, float duration) {
    engine::Transform* shaken = vCam->transform();
    // Ends a tween still running on this transform, so that two shakes do not move it at once.
    engine::Tweens::Kill(shaken);
    engine::Tweens::ShakePosition(shaken, duration, strength, kShakeVibrato, kShakeRandomness, false, true);
}

void CamController::Shake(float strength, float duration) {
    if (_activeVCam) ShakeTransform(_activeVCam.get(), strength, duration);
}

// Works on playerCam whether or not it is showing, whereas Shake follows the active camera.
void CamController::ShakeFPV(float strength, float duration) {
    if (playerCam) ShakeTransform(playerCam.get(), strength, duration);
}

void CamController::SetPlayerFOV(float fov) {
    if (playerCam) playerCam->lens.fieldOfView = fov;
}

void CamController::SetPlayerFOVOrigin() {
    engine::VirtualCamera* cam = playerCam.get();
    if (!cam) return;
    // Stops an earlier tween tagged with this camera by SetTarget below, so repeated calls do not
    // compete over the field of view.
    engine::Tweens::Kill(cam);
    // The lambdas run on later frames, so they hold a handle and test it each time instead of
    // keeping a raw pointer to a camera that may be destroyed mid-tween.
    engine::Handle<engine::VirtualCamera> handle(cam);
    engine::Tweens::To([handle] { return handle ? handle->lens.fieldOfView : OriginFieldOfView; },
                       [handle](const float& fov) {
                           if (handle) handle->lens.fieldOfView = fov;
                       },
                       OriginFieldOfView, kFovTweenTime)
        .SetTarget(cam);
}

void CamController::UpdateQualitySetting() {
    const float farClip = CurrentFarClipPlaneSetting();
    if (_activeVCam) _activeVCam->lens.farClipPlane = farClip;
    // The output camera is looked up on the brain's own object; without a brain the fog stays as
    // it is and only the active camera's far clip changes.
    engine::Camera* output = cinemachineBrain ? cinemachineBrain->GetComponent<engine::Camera>() : nullptr;
    if (!output) return;
    // With high quality the fog runs from 200 - 3.6 = 196.4 to 200, with low quality from 96.4 to
    // 100.
    output->fogStart = farClip - kFogBand;
    output->fogEnd = farClip;
}
