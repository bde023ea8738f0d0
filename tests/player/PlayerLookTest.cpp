/*
 * Checks how pad movement becomes yaw and pitch: scaled by sensitivity and saved camera speed,
 * filtered by a dead zone, limited in pitch and blocked by a look lock. Each step injects one pad
 * delta and runs one frame, so the change in angle belongs to that delta alone.
 */
#include "engine/core/GameObject.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"
#include "player/PlayerFixture.h"
#include "support/IdleGameManager.h"

namespace {

class PlayerLook : public PlayerFixture {
protected:
    float YawTurnFor(float padX) {
        const float before = walking->yaw;
        Input().InjectPadDelta("Rotate", {padX, 0.0f});
        Frames(1);
        return walking->yaw - before;
    }
};

TEST_F(PlayerLook, TheLookSpeedIsTheSensitivityTimesTheSavedCameraSpeed) {
    GameManager* gm = testing_support::MakeIdleGameManager();
    walking->rotateSpeed = 2.0f;
    // The product is stored when this runs, so a later change to the saved setting has no effect
    // until the settings event recalculates it: the same delta of 10 gives 8 degrees, still 8,
    // then 30.
    walking->UpdateRotateSpeed();
    EXPECT_NEAR(YawTurnFor(10.0f), 10.0f * 2.0f * 0.4f, 1e-4f) << "the default saved speed is 0.4";

    gm->data.setting.cameraSpeed = 1.5f;
    EXPECT_NEAR(YawTurnFor(10.0f), 8.0f, 1e-4f) << "nothing changes before the settings event";
    EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
    EXPECT_NEAR(YawTurnFor(10.0f), 30.0f, 1e-4f);
}

TEST_F(PlayerLook, SmallPadMovesAreIgnoredAndPitchStaysInItsLimits) {
    walking->UpdateRotateSpeed();  // 1 × 0.4
    EXPECT_EQ(YawTurnFor(0.5f), 0.0f) << "0.2 degrees is below the dead zone";
    for (int i = 0; i < 3; ++i) {
        Input().InjectPadDelta("Rotate", {0.0f, -100.0f});  // 40 degrees down each
        Frames(1);
    }
    // Three moves of 40 degrees ask for 120 and stop at 70. The upward move of 1000 × 0.4 = 400
    // degrees then runs into the opposite limit.
    EXPECT_FLOAT_EQ(walking->pitch, 70.0f);
    Input().InjectPadDelta("Rotate", {0.0f, 1000.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(walking->pitch, -70.0f);
}

TEST_F(PlayerLook, ALockedLookIgnoresThePad) {
    walking->UpdateRotateSpeed();
    movement->LockMovement(true, true);
    EXPECT_EQ(YawTurnFor(50.0f), 0.0f);
    movement->LockMovement(false, true);
    // Exactly 50 × 0.4 = 20 degrees: the movement made under the lock is lost, not saved up and
    // added now.
    EXPECT_NEAR(YawTurnFor(50.0f), 20.0f, 1e-4f);
}

}  // namespace
