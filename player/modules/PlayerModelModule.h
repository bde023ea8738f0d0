#pragma once

#include <vector>

#include "engine/async/Relay.h"
#include "engine/async/RoutineHandle.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/conditions/CheckSource.h"
#include "player/modules/PlayerBaseModule.h"

namespace engine {
class GameObject;
class Outline;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

// What the player sees of itself: the first-person hands that trail the camera with a free or a carrying
// pose, kick back on shots and blend to the dart poses, and the full body shown in third-person views,
// whose switching hides or shows the hands. Also the body points others attach to.
class PlayerModelModule : public PlayerBaseModule {
public:
    static constexpr float FollowStep = 0.2f;
    static constexpr float PoseBlendTime = 0.2f;

    engine::Handle<engine::Transform> FaceTrans;
    engine::Handle<engine::Transform> FreeLookRideableContainer;
    engine::Handle<engine::Transform> handTrans;
    engine::Handle<engine::Transform> cameraTrans;
    engine::Vector3 handDefaultPos;
    engine::Vector3 handDefaultRot;
    engine::Handle<engine::GameObject> handModelMesh;
    std::vector<engine::Handle<engine::GameObject>> activeWithHands;
    engine::Handle<engine::Transform> handBlendRotate;
    engine::Vector3 handDartThrowPos;
    engine::Vector3 handDartThrowRot;
    float handOffsetZLowMaxFree = 0.0f;
    float handOffsetZHoldingBase = 0.2f;
    float handOffsetZLowMax = -0.2f;
    float handOffsetZHighMax = 0.1f;
    engine::Handle<engine::GameObject> fullBodyModel;
    engine::Handle<engine::SkinnedMeshRenderer> FullBodySkinnedMesh;
    engine::Handle<engine::Outline> FullBodyHighlight;
    engine::Vector3 freeHandOffset;
    engine::Vector3 carryItemHandOffset;
    float lowViewOffsetAngle = 20.0f;

    engine::Relay<bool> OnToggleFullBodyModel;

    void Init(Player* playerParam) override;
    void Tick();

    // The camera's local pitch in (-180, 180]; positive looks down.
    float CameraPitch() const;
    bool IsLookUp() const;
    void UpdateHandTransFree();
    void UpdateHandTransPickItem(bool isInstant);

    void SetFullBodyModelActive(bool isActive);
    void SetFullBodyModelLocalPosition(const engine::Vector3& localPosition);
    void BlendHandDefault();
    void BlendHandThrowingDart();
    void RecoilHand(float duration, float backAmount, float upAmount);
    void SetLayerHandDefault();
    void ResetLayerHandFPV();

    // Other code adds its own reasons to leave the hands where they are.
    CheckSource<>& StopUpdateHandTrans() { return _stopUpdateHandTrans; }

private:
    void MoveHandTowardTarget(bool isInstant);
    void BlendHandTo(const engine::Vector3& localPosition, const engine::Vector3& localEuler);
    void ToggleHands(bool isVisible);
    void SetHandsVisible(bool isVisible);
    bool IsPunchingLookingUp() const;

    float _handOffsetLocalPosZ = 0.0f;
    engine::Quaternion _handUpdateRot;
    engine::Vector3 _offsetPositionBetweenHandAndCam;
    CheckSource<> _stopUpdateHandTrans;
    engine::RoutineHandle _handsRoutine;
};
