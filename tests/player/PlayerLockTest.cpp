/*
 * Checks how locks held by different owners combine into the player's ability to move, jump and
 * look. Locks are taken and released through the movement object, and the result is read from the
 * walking module and the character controller. Falling out of the world, looking at a point,
 * scripted moves and re-enabling also change these abilities, and must leave a lock held by
 * someone else in force.
 */
#include "player/PlayerFixture.h"

namespace {

class PlayerLocks : public PlayerFixture {
protected:
    // The controller has no parameter of its own because it must be enabled exactly when moving is
    // allowed.
    void ExpectCapabilities(bool move, bool jump, bool rotate, const char* when) {
        EXPECT_EQ(walking->canMove, move) << when;
        EXPECT_EQ(walking->canJump, jump) << when;
        EXPECT_EQ(walking->canRotate, rotate) << when;
        EXPECT_EQ(controller->enabled(), move) << when;
    }
    // Only the addresses of these two fields matter, as keys that tell one lock holder from
    // another; their values are not used.
    int rideOwner = 0;
    int deathOwner = 0;
};

// The second argument decides whether locking includes the look. It does not limit unlocking: the
// last release passes false and still frees the look.
TEST_F(PlayerLocks, LockStopsWhatItSaysAndUnlockFreesAll) {
    movement->LockMovement(true, false);
    ExpectCapabilities(false, false, true, "locked with the look free");
    movement->LockMovement(false, false);
    ExpectCapabilities(true, true, true, "unlocked");
    movement->LockMovement(true, true);
    ExpectCapabilities(false, false, false, "locked with the look");
    movement->LockMovement(false, false);
    ExpectCapabilities(true, true, true, "unlocking frees the look too");
}

TEST_F(PlayerLocks, CapabilitySettersChangeOnlyTheirOwnCapability) {
    // The setters add up: jumping is still off when the look is switched off next, until the call
    // for all movement restores both.
    walking->SetJumpCapability(false);
    ExpectCapabilities(true, false, true, "jump off");
    walking->SetRotateCapability(false);
    ExpectCapabilities(true, false, false, "look off");
    walking->SetAllMovementCapability(true);
    ExpectCapabilities(true, true, true, "all on");
    walking->SetAllMovementCapability(false);
    ExpectCapabilities(false, false, false, "all off");
}

TEST_F(PlayerLocks, ALockIsReleasedOnlyByItsOwner) {
    movement->LockMovement(true, true, &rideOwner);
    movement->LockMovement(true, false, &deathOwner);
    // This release passes true for the look although its lock was taken with false. It gives up
    // the death owner's hold alone and takes nothing from the ride.
    movement->LockMovement(false, true, &deathOwner);
    ExpectCapabilities(false, false, false, "the ride still holds everything");
    movement->LockMovement(false, true, &rideOwner);
    ExpectCapabilities(true, true, true, "both let go");
}

TEST_F(PlayerLocks, StoppingMovementStopsTheControllerIdlesAndClearsTheVerticalSpeed) {
    root->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    // Lets the player gather falling speed first; without it, the check for zero after the stop
    // would prove nothing.
    Frames(20);
    ASSERT_LT(walking->VerticalSpeed(), 0.0f);
    int stops = 0;
    walking->onStopMove.AddListener(&stops, [&] { ++stops; });
    walking->SetMoveCapability(false);
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(walking->VerticalSpeed(), 0.0f);
    EXPECT_EQ(stops, 1);
    const engine::Vector3 held = Position();
    Frames(10);
    EXPECT_EQ(Position(), held) << "a stopped player does not fall";
}

// The spawn lies at 5, 5 with a heading of 90 degrees. That heading points along x, so pushing the
// stick forward must raise x beyond 5.1.
TEST_F(PlayerLocks, FallingOutPutsThePlayerBackOnTheSpawnAndFreesItAtOnce) {
    root->transform()->SetPosition({0.0f, -40.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(root->transform()->eulerAngles().y, 90.0f, 1e-3f);
    ExpectCapabilities(true, true, true, "free after the reset");
    Stick(0.0f, 1.0f);
    Frames(10);
    EXPECT_GT(Position().x, 5.1f) << "walks on at once, along its new heading";
}

// The reset frees the player only from its own hold. The position still moves to the spawn while
// the ride keeps every ability locked.
TEST_F(PlayerLocks, FallingOutDuringSomeoneElsesLockKeepsThatLock) {
    movement->LockMovement(true, true, &rideOwner);
    root->transform()->SetPosition({0.0f, -40.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
    ExpectCapabilities(false, false, false, "the ride's lock survives the reset");
    movement->LockMovement(false, true, &rideOwner);
    ExpectCapabilities(true, true, true, "the ride lets go");
}

// The target lies along x from the start, which makes the expected heading 90 degrees. Turning the
// body works under the ride's lock, but finishing must not return a look that the ride still
// holds.
TEST_F(PlayerLocks, LookAtCompletionDoesNotFreeALookThatARideHolds) {
    movement->LockMovement(true, true, &rideOwner);
    walking->LookAt({10.0f, 1.6f, 0.0f}, {}, 0.0f);
    Frames(40);
    EXPECT_FALSE(walking->canRotate);
    EXPECT_NEAR(root->transform()->eulerAngles().y, 90.0f, 0.5f) << "the body turned to the point";
    movement->LockMovement(false, true, &rideOwner);
    EXPECT_TRUE(walking->canRotate);
}

TEST_F(PlayerLocks, LookAtStraightUpStopsAtSixtyDegreesAndFreesTheLookWhenDone) {
    bool done = false;
    walking->LookAt(
        Position() + engine::Vector3(0.0f, 50.0f, 0.001f), [&] { done = true; }, 0.0f);
    EXPECT_FALSE(walking->canRotate);
    Frames(40);
    EXPECT_TRUE(done);
    EXPECT_TRUE(walking->canRotate);
    EXPECT_NEAR(walking->pitch, 300.0f, 0.5f) << "60 degrees up, read back in [0, 360)";
}

// Enabling the behaviour must work out its abilities from the locks still held and not simply
// switch everything on.
TEST_F(PlayerLocks, SwitchingTheBehaviourOffAndOnKeepsARideLock) {
    movement->LockMovement(true, true, &rideOwner);
    walking->SetEnabled(false);
    walking->SetEnabled(true);
    ExpectCapabilities(false, false, false, "re-enabled under a ride");
    movement->LockMovement(false, true, &rideOwner);
    ExpectCapabilities(true, true, true, "free");
}

TEST_F(PlayerLocks, AScriptedMoveHoldsEverythingUntilItArrives) {
    bool arrived = false;
    walking->GetToLocation(
        {3.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f), [&] { arrived = true; }, 0.5f);
    ExpectCapabilities(false, false, false, "moving");
    // Forty frames are about 0.67 s, which leaves slack beyond the 0.5 passed to the move.
    Frames(40);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(Position().x, 3.0f, 1e-3f);
    ExpectCapabilities(true, true, true, "arrived");
}

}  // namespace
