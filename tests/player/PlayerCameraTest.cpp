/*
 * Checks how camera modes switch virtual cameras, which blend they use, and what changes with
 * them: the first-person camera, the visible body and the movement's third-person flag. Mode calls
 * switch the cameras' objects at once, while the brain picks the live camera and blends as frames
 * are stepped, so tests check the former directly and the latter after a frame. The last test
 * moves the camera between locations instead.
 */
#include "engine/async/Tweens.h"
#include "player/PlayerFixture.h"

namespace {

class PlayerCamera : public PlayerFixture {
protected:
    bool Shown(engine::VirtualCamera* vCam) const { return vCam->gameObject()->activeSelf(); }
};

TEST_F(PlayerCamera, AModeShowsItsCameraWithItsBlendAndDefaultReturnsToTheFirstPerson) {
    ASSERT_TRUE(Shown(playerVCam));
    camera->SetCameraMode(CameraMode::ThirdPerson, 1.0f);
    EXPECT_TRUE(Shown(thirdPersonVCam));
    EXPECT_FALSE(Shown(playerVCam));
    EXPECT_EQ(brain->defaultBlend.style, engine::CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.0f);
    EXPECT_FALSE(fpvCam->enabled());
    EXPECT_TRUE(fullBody->activeSelf());
    EXPECT_TRUE(movement->IsTPP);
    Frames(1);
    // The brain already names the incoming camera as active while the blend towards it is still
    // running.
    EXPECT_EQ(brain->activeVirtualCamera(), thirdPersonVCam);
    EXPECT_TRUE(brain->IsBlending());
    Frames(60);
    EXPECT_FALSE(brain->IsBlending()) << "a 1 s blend is over after a second";

    // Default ignores the asked blend: 0.5 s, and the body goes a quarter second in.
    camera->SetCameraMode(CameraMode::Default, 1.0f);
    EXPECT_TRUE(Shown(playerVCam));
    EXPECT_FALSE(Shown(thirdPersonVCam));
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 0.5f);
    EXPECT_TRUE(fpvCam->enabled());
    EXPECT_FALSE(movement->IsTPP);
    Frames(12);  // 0.2 s
    EXPECT_TRUE(fullBody->activeSelf());
    Frames(6);  // 0.3 s
    EXPECT_FALSE(fullBody->activeSelf());
    EXPECT_EQ(brain->activeVirtualCamera(), playerVCam);
}

TEST_F(PlayerCamera, NegativeBlendMeansTheDefaultAndZeroCuts) {
    struct Case {
        float asked;
        float expected;
    };
    // Traced: -1 gives the 0.5 s default, 0 is kept and cuts, 2 is used as it stands.
    for (const Case c : {Case{-1.0f, 0.5f}, Case{0.0f, 0.0f}, Case{2.0f, 2.0f}}) {
        camera->SetCameraMode(CameraMode::Init, c.asked);
        EXPECT_FLOAT_EQ(brain->defaultBlend.time, c.expected) << c.asked;
        EXPECT_FALSE(movement->IsTPP);
        Frames(1);
        EXPECT_EQ(brain->IsBlending(), c.expected > 0.0f) << c.asked;
        // Returns to the first-person camera without a blend, so each case begins from the same
        // view.
        camera->ResetCam(true);
        Frames(1);
    }
}

TEST_F(PlayerCamera, AnInstantResetHidesTheBodyAtOnceAndCuts) {
    camera->SetCameraMode(CameraMode::Dead, -1.0f);
    // Lets the default half-second blend finish, so a blend seen later could only come from the
    // reset.
    Frames(60);
    camera->ResetCam(true);
    // No frame has run yet: an instant reset skips the quarter-second delay of the normal return.
    EXPECT_FALSE(fullBody->activeSelf());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->activeVirtualCamera(), playerVCam);
}

TEST_F(PlayerCamera, AModeMissingFromTheTableIsReportedAndChangesNothing) {
    testing_support::LogCapture log;
    camera->SetCameraMode(CameraMode::Fishing, -1.0f);
    // The message gives the mode as its number, so it depends on the enum's value for Fishing.
    EXPECT_TRUE(log.Contains("no virtual camera for camera mode 4"));
    EXPECT_TRUE(Shown(playerVCam));
}

TEST_F(PlayerCamera, TheCurrentLocationStartsNoTweenAndTheLookGoesOnFromTheNewAngle) {
    engine::Transform* cam = camera->CamTrans();
    camera->ChangeCamLocation(VCamLocation::Default, 0.35f, false);
    Frames(1);
    EXPECT_FALSE(engine::Tweens::IsTweening(cam));
    camera->ChangeCamLocation(VCamLocation::DartGame, 0.3f, false);
    // The location changes with the call, before the camera has moved there.
    EXPECT_EQ(camera->CurrentCamLocation(), VCamLocation::DartGame);
    Frames(30);
    EXPECT_NEAR(cam->localPosition().z, 0.5f, 1e-4f);
    // Walking brings it home over 0.35 s.
    Stick(0.0f, 1.0f);
    // 0.5 s with the stick held, longer than the way home takes.
    Frames(30);
    EXPECT_EQ(camera->CurrentCamLocation(), VCamLocation::Default);
    EXPECT_NEAR(cam->localPosition().z, 0.0f, 1e-4f);
}

}  // namespace
