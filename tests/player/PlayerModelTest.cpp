/*
 * Checks how the first-person hands follow the view, how pose blends and recoil move them, and how
 * they trade places with the full body model. A test sets the camera pitch or starts a blend, then
 * runs frames until the easing settles, often 120. The regular hand update and the tweens write to
 * the same transform, so tests of tweens first stop the regular update. The last test reaches the
 * body swap through the camera mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/Tweens.h"
#include "engine/core/GameObject.h"
#include "framework/layers/AnimatorParam.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHandsFixture.h"
#include "player/modules/CameraMode.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class PlayerModel : public PlayerHandsFixture {
protected:
    // Positive pitch looks down, negative looks up.
    void Look(float pitch) { cameraTrans->SetLocalEulerAngles({pitch, 0.0f, 0.0f}); }
    void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    // Leaves the hands to their tweens alone.
    void HoldHands() {
        // Static, so the address that serves as listener key stays valid after this function
        // returns. The listener answers true, which asks the model to leave the hand transform
        // alone.
        static const int token = 0;
        model->StopUpdateHandTrans().Add(&token, [] { return true; });
    }
};

TEST_F(PlayerModel, LookingSlightlyDownTheFreeHandsOnlyEaseTheirLocalTurnToTheOffset) {
    model->freeHandOffset = {4.0f, 6.0f, 2.0f};
    Look(10.0f);
    Frames(1);
    // Measured after a single frame. It must still exceed one degree, which tells easing apart
    // from a direct assignment.
    const float firstGap =
        Quaternion::Angle(handTrans->localRotation(), Quaternion::Euler(model->freeHandOffset));
    Frames(120);
    EXPECT_LT(Quaternion::Angle(handTrans->localRotation(), Quaternion::Euler(model->freeHandOffset)), 0.1f);
    EXPECT_GT(firstGap, 1.0f) << "eased, not set";
}

TEST_F(PlayerModel, LookingLowTheFreeHandsTiltThePitchPastTheLowAngleFurtherDown) {
    model->freeHandOffset = {5.0f, 0.0f, 0.0f};
    Look(30.0f);
    Frames(120);
    // Read in world space, not locally as in the test above. A view 30 degrees down leaves the
    // hands at 15 with the 5-degree offset included, so they follow the view only in part.
    EXPECT_NEAR(handTrans->eulerAngles().x, 15.0f, 0.1f);
}

TEST_F(PlayerModel, FreeHandsMoveForwardWithTheLowViewAndStayAtRestLookingUp) {
    model->handOffsetZLowMaxFree = 0.09f;
    Look(90.0f);
    Frames(120);
    ExpectNear(HandInCamera(), kHandRest + Vector3{0.0f, 0.0f, 0.09f});
    // Starts from hands that are already moved forward, so it also shows that they come back.
    Look(-60.0f);
    Frames(120);
    ExpectNear(HandInCamera(), kHandRest);
}

TEST_F(PlayerModel, CarryingTheHandsSitFurtherForwardLookingUpThanDown) {
    interaction->carrying = true;
    struct Case {
        float pitch;
        float forward;
    };
    // The distance is linear on either side of level: looking up it grows from 0.2 to 0.3, looking
    // down it shrinks from 0.2 to 0. At 45 degrees down, half of 0.2 is left.
    for (const Case c : std::vector<Case>{{-90.0f, 0.3f}, {0.0f, 0.2f}, {90.0f, 0.0f}, {45.0f, 0.1f}}) {
        Look(c.pitch);
        Frames(120);
        SCOPED_TRACE(c.pitch);
        ExpectNear(HandInCamera(), kHandRest + Vector3{0.0f, 0.0f, c.forward});
    }
}

TEST_F(PlayerModel, TheCarryingPoseAtOnceTakesTheViewTurnPlusTheOffset) {
    model->carryItemHandOffset = {0.0f, 10.0f, 0.0f};
    Look(-30.0f);
    // With true the pose is set within the call, so no frame runs before the checks. At 30 degrees
    // up the hands sit 0.2 + 30 × 0.1 / 90, about 0.233, ahead of rest.
    model->UpdateHandTransPickItem(true);
    EXPECT_LT(
        Quaternion::Angle(handTrans->localRotation(),
                          Quaternion::Euler(cameraTrans->localEulerAngles() + model->carryItemHandOffset)),
        0.01f);
    ExpectNear(HandInCamera(), kHandRest + Vector3{0.0f, 0.0f, 0.2f + 30.0f * 0.1f / 90.0f});
}

TEST_F(PlayerModel, APunchLookingUpHoldsTheHandsButNotLookingLevel) {
    punch->punching = true;
    Look(-40.0f);
    // Moves the hands by hand to a known place; any update that still ran would pull them away
    // from it.
    handTrans->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Frames(10);
    ExpectNear(handTrans->localPosition(), {0.0f, 0.0f, 0.0f});
    Look(0.0f);
    Frames(120);
    ExpectNear(HandInCamera(), kHandRest);
}

TEST_F(PlayerModel, ARecoilKillsARunningPoseBlendAndReturnsToWhereItStarted) {
    HoldHands();
    model->handDartThrowPos = {0.0f, 0.0f, 1.0f};
    model->BlendHandThrowingDart();
    Frames(3);
    // Taken in the middle of the blend. If the blend survived the recoil, it would carry the hand
    // on towards z = 1 and away from this point.
    const Vector3 start = handTrans->localPosition();
    model->RecoilHand(0.1f, 0.05f, 0.02f);
    Frames(4);  // 0.067 s: on the way back and up
    EXPECT_LT(handTrans->localPosition().z, start.z);
    EXPECT_GT(handTrans->localPosition().y, start.y);
    Frames(60);
    ExpectNear(handTrans->localPosition(), start);
    EXPECT_FALSE(engine::Tweens::IsTweening(handTrans));
}

TEST_F(PlayerModel, PoseBlendsReachTheirPoseInAFifthOfASecond) {
    HoldHands();
    model->handDefaultPos = {0.1f, -0.2f, 0.3f};
    model->handDefaultRot = {0.0f, 20.0f, 0.0f};
    model->BlendHandDefault();
    // Thirteen frames are about 0.217 s, just over the 0.2 s a blend takes.
    Frames(13);
    ExpectNear(handTrans->localPosition(), model->handDefaultPos);
    EXPECT_LT(Quaternion::Angle(handTrans->localRotation(), Quaternion::Euler(model->handDefaultRot)), 0.01f);
}

TEST_F(PlayerModel, ShowingTheBodyHidesTheHandsAtOnceAndHidingItBringsThemBackLater) {
    std::vector<bool> raised;
    model->OnToggleFullBodyModel.AddListener(this, [&](bool shown) { raised.push_back(shown); });
    model->SetFullBodyModelActive(true);
    // Set by the test after the body appears, so the later check shows that hiding the body clears
    // it.
    bodyAnimator->SetBool(AnimatorParam::IsMoving, true);
    EXPECT_TRUE(fullBody->activeSelf());
    EXPECT_FALSE(handMesh->activeSelf());
    ExpectNear(blendRotate->localEulerAngles(), {90.0f, 0.0f, 0.0f}, 0.01f);
    EXPECT_TRUE(bodyAnimator->GetBool(AnimatorParam::IsMoving));

    model->SetFullBodyModelActive(false);
    EXPECT_FALSE(fullBody->activeSelf());
    EXPECT_FALSE(bodyAnimator->GetBool(AnimatorParam::IsMoving));
    Frames(3);
    EXPECT_FALSE(handMesh->activeSelf()) << "shown after 0.1 s";
    // Three frames are 0.05 s and eight are about 0.133 s, so the two checks lie on either side of
    // the 0.1 s delay.
    Frames(5);
    EXPECT_TRUE(handMesh->activeSelf());
    Frames(40);
    EXPECT_LT(Quaternion::Angle(blendRotate->localRotation(), Quaternion::identity()), 0.01f);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(PlayerModel, HidingTheHandsAgainCancelsAShowStillWaiting) {
    // Starts the delayed return of the hands. Twenty frames, about 0.33 s, would be ample for it
    // to fire if the next call did not cancel it.
    model->SetFullBodyModelActive(false);
    model->SetFullBodyModelActive(true);
    Frames(20);
    EXPECT_FALSE(handMesh->activeSelf());
}

}  // namespace

namespace {

using PlayerModelCamera = PlayerFixture;

TEST_F(PlayerModelCamera, AFullBodyCameraSwapsTheHandsForTheBodyAndBack) {
    engine::GameObject* mesh = engine::GameObject::Create("Hand Mesh");
    PlayerModelModule* model = root->AddComponent<PlayerModelModule>();
    // The mesh and body are assigned before Init, and the finished module is then handed to the
    // player, so that the camera's mode change can reach it.
    model->handModelMesh = mesh;
    model->fullBodyModel = fullBody;
    model->Init(player);
    player->modelModule = model;

    camera->SetCameraMode(CameraMode::ThirdPerson, 0.0f);
    EXPECT_TRUE(fullBody->activeSelf());
    EXPECT_FALSE(mesh->activeSelf());
    // The body goes at once, but the hands return only after their delay, hence the eight frames
    // before the last check.
    camera->ResetCam(true);
    EXPECT_FALSE(fullBody->activeSelf());
    Frames(8);
    EXPECT_TRUE(mesh->activeSelf());
}

}  // namespace
