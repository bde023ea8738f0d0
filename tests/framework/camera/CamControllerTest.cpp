/*
 * Tests a camera rig that shows one virtual camera at a time and steers the output camera through
 * it. A switch activates the new camera, hides the previous one and hands the blend time to the
 * brain; far clip and fog follow the quality setting. Field of view and shakes run as timed
 * changes, so those tests step the engine and look both during and after the effect. The fixture
 * builds the output camera, three virtual cameras and the rig anew for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CamController.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"
#include "support/EngineTestSupport.h"
#include "support/IdleGameManager.h"

namespace {

class CamRig : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Put in place before Start(), so lines logged while the engine comes up are captured too.
        _quiet = std::make_unique<testing_support::LogCapture>();
        Start();
        engine::GameObject* output = engine::GameObject::Create("Main Camera");
        output->SetTag(engine::Camera::kMainCameraTag);
        outputCamera = output->AddComponent<engine::Camera>();
        // The fixture never hands this brain to the rig; the first test expects the rig to have
        // found it.
        brain = output->AddComponent<engine::CameraBrain>();
        playerCam = VCam("Player");
        rideCam = VCam("Ride");
        carCam = VCam("Car");
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        // Kept inactive until its cameras are assigned, so the rig does not begin without them.
        rigObject->SetActive(false);
        rig = rigObject->AddComponent<CamController>();
        rig->playerCam = playerCam;
        rig->fpvCam = engine::GameObject::Create("FPV")->AddComponent<engine::Camera>();
        rigObject->SetActive(true);
        Frames(1);
    }
    // Members of this class are destroyed before the EngineFixture base that holds the engine.
    // Ending the engine here keeps its shutdown within the life of the log capture.
    void TearDown() override {
        engine->Quit();
        engine.reset();
    }
    engine::VirtualCamera* VCam(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* vCam = object->AddComponent<engine::VirtualCamera>();
        // Cameras start hidden, so one that is shown later was turned on by the rig.
        object->SetActive(false);
        return vCam;
    }
    static bool Shown(engine::VirtualCamera* vCam) { return vCam->gameObject()->activeSelf(); }

    engine::Camera* outputCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* playerCam = nullptr;
    engine::VirtualCamera* rideCam = nullptr;
    engine::VirtualCamera* carCam = nullptr;
    CamController* rig = nullptr;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};

TEST_F(CamRig, StartsOnThePlayerCameraWithTheMainCamerasBrainAndTheFarClipOfTheTier) {
    EXPECT_EQ(rig->cinemachineBrain.get(), brain);
    EXPECT_TRUE(Shown(playerCam));
    EXPECT_EQ(rig->ActiveVCam(), playerCam);
    EXPECT_FLOAT_EQ(playerCam->lens.farClipPlane, 200.0f);
    // Fog ends at the far clip of 200 and begins 3.6 before it.
    EXPECT_FLOAT_EQ(outputCamera->fogStart, 196.4f);
    EXPECT_FLOAT_EQ(outputCamera->fogEnd, 200.0f);
}

TEST_F(CamRig, ASwitchShowsOnlyTheNewCameraAndReshowingTheActiveOneAddsNoDuplicate) {
    rig->SetVCamActive(rideCam, 1.5f);
    EXPECT_TRUE(Shown(rideCam));
    EXPECT_FALSE(Shown(playerCam));
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.5f);
    EXPECT_EQ(brain->defaultBlend.style, engine::CameraBlendStyle::EaseInOut);
    // Shows the same camera twice in a row; the switch to carCam must still hide it completely.
    rig->SetVCamActive(rideCam, 0.0f);
    EXPECT_TRUE(Shown(rideCam));
    rig->SetVCamActive(carCam, 0.2f);
    EXPECT_FALSE(Shown(rideCam));
    EXPECT_FALSE(Shown(playerCam));
    EXPECT_TRUE(Shown(carCam));
}

TEST_F(CamRig, ASwitchWithACallbackKeepsTheLastBlendAndCallsBackLater) {
    struct Case {
        float lastBlend;
        bool blends;
    };
    for (const Case c : {Case{2.0f, true}, Case{0.0f, false}}) {
        rig->SetActivePlayerVCam(c.lastBlend);
        // 150 frames are 2.5 s, enough for the 2 s blend to finish, so IsBlending() below can
        // speak only of the next switch.
        Frames(150);
        int calls = 0;
        // The 0.5 is the delay of the callback, not a blend time. After 1 + 25 frames, 0.43 s, it
        // has not run; after 36 frames, 0.6 s, it has run once.
        rig->SetVCamActiveWithCallback(
            rideCam, [&] { ++calls; }, 0.5f);
        Frames(1);
        EXPECT_EQ(brain->IsBlending(), c.blends) << c.lastBlend;
        EXPECT_FLOAT_EQ(brain->defaultBlend.time, c.lastBlend);
        Frames(25);
        EXPECT_EQ(calls, 0);
        Frames(10);
        EXPECT_EQ(calls, 1);
    }
    rig->SetVCamActiveWithCallback(carCam, {}, 0.0f);
    Frames(2);
    EXPECT_TRUE(Shown(carCam)) << "an empty callback is skipped";
}

TEST_F(CamRig, TheQualityTierChangesTheActiveCamerasFarClipOnly) {
    GameManager* gm = testing_support::MakeIdleGameManager();
    rig->SetVCamActive(rideCam, 0.0f);
    // The setting is changed before the event goes out, since the rig is expected to apply the new
    // value in response.
    gm->data.setting.isHighQuality = false;
    EventGlobalManager::Instance()->OnUpdateQualitySetting.Dispatch();
    EXPECT_FLOAT_EQ(rideCam->lens.farClipPlane, 100.0f);
    EXPECT_FLOAT_EQ(playerCam->lens.farClipPlane, 200.0f) << "only the active camera";
    EXPECT_FLOAT_EQ(outputCamera->fogEnd, 100.0f);
    rig->SetVCamActive(carCam, 0.0f);
    EXPECT_FLOAT_EQ(carCam->lens.farClipPlane, 100.0f) << "the next switch sets the new camera's";
}

TEST_F(CamRig, FieldOfViewSetsAtOnceAndReturnsToSixtyOverAFreshTween) {
    rig->SetPlayerFOV(90.0f);
    EXPECT_FLOAT_EQ(playerCam->lens.fieldOfView, 90.0f);
    rig->SetPlayerFOVOrigin();
    // 10 frames are 0.17 s, a little over half of the 0.3 s tween.
    Frames(10);
    const float midway = playerCam->lens.fieldOfView;
    EXPECT_LT(midway, 90.0f);
    EXPECT_GT(midway, 60.0f);
    rig->SetPlayerFOVOrigin();  // replaces the running one from where it is
    // 22 frames, 0.37 s, have passed since the first tween began, but only 0.2 s since the second.
    // A value still above 60 shows that the first one no longer decides the end.
    Frames(12);
    EXPECT_GT(playerCam->lens.fieldOfView, 60.0f) << "the fresh tween takes its own 0.3 s";
    Frames(8);
    EXPECT_FLOAT_EQ(playerCam->lens.fieldOfView, 60.0f);
}

TEST_F(CamRig, ShakesMoveTheirCameraAndSettleBack) {
    rig->SetVCamActive(rideCam, 0.0f);
    const engine::Vector3 rest = rideCam->transform()->position();
    rig->Shake(0.5f, 0.3f);
    // 5 frames, 0.08 s, fall inside the 0.3 s shake; the 30 that follow carry it well past the
    // end.
    Frames(5);
    EXPECT_NE(rideCam->transform()->position(), rest);
    Frames(30);
    EXPECT_EQ(rideCam->transform()->position(), rest);
    rig->ShakeFPV(0.5f, 0.3f);
    Frames(5);
    // The fixture never moves playerCam, so its resting place is the origin.
    EXPECT_NE(playerCam->transform()->position(), engine::Vector3::zero())
        << "the player camera, though not active";
}

}  // namespace
