/*
 * Switches the view between first person and virtual cameras, and slides the camera transform
 * between named places. A mode is looked up in `cameras`, and its entry goes to the camera rig,
 * then to the full-body model, then to the movement module's third-person flag, so that the three
 * agree. Returning to the default mode undoes this through `ResetCam`. Place changes run apart
 * from the modes: two stored tweens move and turn `camTrans`, and a new one kills the one it
 * replaces.
 */
#include "player/modules/PlayerCameraMovementModule.h"

#include <string>

#include "engine/async/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CamController.h"
#include "player/Player.h"
#include "player/modules/PlayerModelModule.h"
#include "player/modules/PlayerMovementModule.h"
#include "player/movement/PlayerMovementBase.h"

namespace {
const engine::EnumRegistration<CameraMode> cameraModeNames(
    {{"Default", 0}, {"Init", 1}, {"ThirdPerson", 2}, {"Dead", 3}, {"Fishing", 4}});
const engine::EnumRegistration<VCamLocation> locationNames({{"None", -1}, {"Default", 0}, {"DartGame", 1}});
const engine::TypeRegistration<PlayerCameraMovementModule> registration(
    "PlayerCameraMovementModule", [](auto& t) {
        t.template Base<PlayerBaseModule>();
        t.Field("camTrans", &PlayerCameraMovementModule::camTrans)
            .Field("originPoint", &PlayerCameraMovementModule::originPoint)
            .Field("cameras", &PlayerCameraMovementModule::cameras)
            .Field("camLocationMap", &PlayerCameraMovementModule::camLocationMap)
            .Field("vCamsContainer", &PlayerCameraMovementModule::vCamsContainer)
            .Field("fullBodyModel", &PlayerCameraMovementModule::fullBodyModel)
            .Method("ResetCam", &PlayerCameraMovementModule::ResetCam)
            .Method("FallDown", &PlayerCameraMovementModule::FallDown)
            .Method("OnInitGame", &PlayerCameraMovementModule::OnInitGame);
    });
}  // namespace

// Fetched on first use and again whenever the handle has gone empty; the result can still be null,
// so callers test it.
CamController* PlayerCameraMovementModule::GetCamController() {
    if (!_camController) _camController = CamController::Instance();
    return _camController.get();
}

void PlayerCameraMovementModule::SetCameraMode(CameraMode camMode, float blendTime) {
    // The default mode needs no lookup: `ResetCam` uses its own blend, so `blendTime` has no
    // effect on this path.
    if (camMode == CameraMode::Default) {
        ResetCam(false);
        // `ResetCam` leaves the movement flag alone, so it is cleared here.
        SetThirdPerson(false);
        return;
    }
    const CameraInfo* info = cameras.Find(camMode);
    if (!info) {
        engine::Debug::LogWarning(gameObject()->name() + ": no virtual camera for camera mode " +
                                  std::to_string(static_cast<int>(camMode)));
        // Nothing has been touched yet, so the current camera, body and movement flag stay as they
        // were.
        return;
    }
    SetCameraMode(info->vCam.get(), info->isFullBody, blendTime);
}

void PlayerCameraMovementModule::SetCameraMode(engine::VirtualCamera* vCam, bool isFullBody,
                                               float blendTime) {
    if (CamController* rig = GetCamController()) {
        rig->SetFPVCamActive(false);
        // A blend of 0 is passed on as 0; only a value below 0 becomes 0.5.
        rig->SetVCamActive(vCam, blendTime < 0.0f ? DefaultBlendTime : blendTime);
    }
    SetFullBodyVisible(isFullBody);
    SetThirdPerson(isFullBody);
}

// Back to the first person; the full body goes once the blend is half way, so it never pops in view.
void PlayerCameraMovementModule::ResetCam(bool instant) {
    if (camTrans) {
        // A tween still running would drag the camera off the pose set next.
        engine::Tweens::Kill(camTrans.get());
        if (originPoint) camTrans->SetPositionAndRotation(originPoint->position(), originPoint->rotation());
    }
    // With the default of 0.5 the body is hidden after 0.25 seconds; an instant reset hides it at
    // once.
    const float blend = instant ? 0.0f : DefaultBlendTime;
    if (blend <= 0.0f) {
        SetFullBodyVisible(false);
    } else {
        // The delayed call may come after this module is gone; the handle then tests false.
        engine::Handle<PlayerCameraMovementModule> self(this);
        engine::Tweens::DelayedCall(
            blend / 2.0f,
            [self] {
                if (self) self->SetFullBodyVisible(false);
            },
            true);
    }
    if (CamController* rig = GetCamController()) {
        rig->SetFPVCamActive(true);
        rig->SetActivePlayerVCam(blend);
    }
}

void PlayerCameraMovementModule::FallDown() {
    SetCameraMode(CameraMode::Dead, -1.0f);
}

void PlayerCameraMovementModule::OnInitGame() {
    SetCameraMode(CameraMode::Default, -1.0f);
}

void PlayerCameraMovementModule::ChangeCamLocation(VCamLocation newLocation, float changeTime,
                                                   bool changeRotation) {
    // Asking for the place already recorded does nothing, even while the move to it is still
    // running.
    if (newLocation == _currentCamLocation) return;
    const engine::Handle<engine::Transform>* place = camLocationMap.Find(newLocation);
    if (!place || !*place) return;
    ChangeCamLocation(place->get(), changeTime, changeRotation, newLocation);
}

void PlayerCameraMovementModule::ChangeCamLocation(engine::Transform* camLocation, float changeTime,
                                                   bool changeRotation, VCamLocation vCamLocation) {
    // Recorded before the checks below, so the place counts as current even when there is nothing
    // to move.
    _currentCamLocation = vCamLocation;
    _changeCamLocationTween.Kill();
    if (!camTrans || !camLocation) return;
    // `LocalMove` takes a position in the parent's frame. With an unrotated, unscaled container at
    // (10, 0, 0), a place at (12, 1, 0) becomes (2, 1, 0).
    const engine::Vector3 local = vCamsContainer
                                      ? vCamsContainer->InverseTransformPoint(camLocation->position())
                                      : camLocation->position();
    // The look goes on from wherever the move left the camera.
    PlayerMovementModule* movementModule = player ? player->MovementModule() : nullptr;
    // The movement that is current now gets the recalculation, not the one that is current when
    // the tween ends.
    engine::Handle<PlayerMovementBase> movement(movementModule ? movementModule->CurrentMovement() : nullptr);
    _changeCamLocationTween =
        engine::Tweens::LocalMove(camTrans.get(), local, changeTime).OnComplete([movement] {
            if (movement) movement->CalculateCurrentPitchYaw();
        });
    if (!changeRotation) return;
    _changeCamRotationTween.Kill();
    _changeCamRotationTween = engine::Tweens::Rotate(camTrans.get(), camLocation->eulerAngles(), changeTime);
}

void PlayerCameraMovementModule::SetFullBodyVisible(bool visible) {
    // The model module also swaps the hands; without one the body is switched here.
    if (PlayerModelModule* model = player ? player->ModelModule() : nullptr) {
        model->SetFullBodyModelActive(visible);
        return;
    }
    if (fullBodyModel) fullBodyModel->SetActive(visible);
}

void PlayerCameraMovementModule::SetThirdPerson(bool isTPP) {
    if (PlayerMovementModule* movementModule = player ? player->MovementModule() : nullptr)
        movementModule->IsTPP = isTPP;
}
