#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Handle.h"
#include "framework/data/SerializedDictionary.h"
#include "player/modules/CameraInfo.h"
#include "player/modules/CameraMode.h"
#include "player/modules/PlayerBaseModule.h"
#include "player/modules/VCamLocation.h"

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine
class CamController;

// Chooses which camera shows the player: the first-person camera at its normal place or a named
// other place, or a virtual camera of the scene (spawn intro, third person, death, fishing, rides),
// with the full body shown and third-person movement when that camera asks for it.
class PlayerCameraMovementModule : public PlayerBaseModule {
public:
    static constexpr float DefaultBlendTime = 0.5f;

    engine::Handle<engine::Transform> camTrans;
    engine::Handle<engine::Transform> originPoint;
    SerializedDictionary<CameraMode, CameraInfo> cameras;
    SerializedDictionary<VCamLocation, engine::Handle<engine::Transform>> camLocationMap;
    engine::Handle<engine::Transform> vCamsContainer;
    // The avatar's full-body model, shown while a full-body camera is live.
    engine::Handle<engine::GameObject> fullBodyModel;

    engine::Transform* CamTrans() const { return camTrans.get(); }
    CamController* GetCamController();
    VCamLocation CurrentCamLocation() const { return _currentCamLocation; }

    // A negative blend means the default one.
    void SetCameraMode(CameraMode camMode, float blendTime);
    void SetCameraMode(engine::VirtualCamera* vCam, bool isFullBody, float blendTime);
    void ResetCam(bool instant);
    void FallDown();
    void OnInitGame();
    void ChangeCamLocation(VCamLocation newLocation, float changeTime, bool changeRotation);
    void ChangeCamLocation(engine::Transform* camLocation, float changeTime, bool changeRotation,
                           VCamLocation vCamLocation);

private:
    void SetFullBodyVisible(bool visible);
    void SetThirdPerson(bool isTPP);

    engine::Handle<CamController> _camController;
    VCamLocation _currentCamLocation = VCamLocation::Default;
    engine::Tween _changeCamLocationTween;
    engine::Tween _changeCamRotationTween;
};
