/*
 * Steps the fixture's player frame by frame and compares its position and stored vertical speed
 * with the movement rules for walking, speed modifiers, jumping and falling. The PlayerMovement
 * helpers turn a run of frames into a distance or a height, and JumpApex works out separately how
 * high a jump should go. The timings count 60 frames as one second. Where a test needs a settled
 * state, such as standing on the ground, it runs a few frames before measuring.
 */
#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "player/PlayerFixture.h"
#include "player/modules/PlayerMovementModule.h"

namespace {

class PlayerMovement : public PlayerFixture {
protected:
    // Height is dropped, so falling adds nothing. The result is the straight line from start to
    // end, not the length of the path.
    float HorizontalDistanceAfter(int frames) {
        const engine::Vector3 start = Position();
        Frames(frames);
        const engine::Vector3 end = Position();
        return engine::Vector3(end.x - start.x, 0.0f, end.z - start.z).magnitude();
    }
    // Highest point reached over the next `frames` frames, above the start.
    float ApexOver(int frames) {
        const float start = Position().y;
        float top = start;
        // The height is read after each single frame, because the player may be back on the ground
        // by the last one.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            top = std::max(top, Position().y);
        }
        return top - start;
    }
};

TEST_F(PlayerMovement, WalksAtTheBaseSpeedTimesEveryMultiplierAlongTheViewHeading) {
    struct Case {
        float base;
        std::vector<float> modifiers;
        float expected;  // units per second
    };
    const Case cases[] = {{2.0f, {}, 2.0f}, {2.0f, {2.0f}, 4.0f}, {3.0f, {2.0f, 0.5f}, 3.0f}};
    for (const Case& c : cases) {
        movement->moveSpeedBase = c.base;
        // Init runs after the base changes and before the modifiers go in. The third case then
        // walks at 3 * 2 * 0.5 = 3 units per second.
        movement->Init(player);
        for (float m : c.modifiers)
            movement->AddSpeedModifier(m);
        Stick(0.0f, 1.0f);
        Frames(2);
        EXPECT_NEAR(HorizontalDistanceAfter(60), c.expected, c.expected * 0.03f) << "base " << c.base;
        for (float m : c.modifiers)
            movement->RemoveSpeedModifier(m);
        Stick(0.0f, 0.0f);
        Frames(2);
    }
    // The stick's forward follows the view: turned 90 degrees, forward walks along +x.
    walking->yaw = 90.0f;
    Stick(0.0f, 1.0f);
    Frames(2);
    const engine::Vector3 start = Position();
    Frames(30);
    // The last base of 3 remains once its modifiers are removed, so half a second covers about 1.5
    // units.
    EXPECT_GT(Position().x - start.x, 0.9f);
    EXPECT_NEAR(Position().z, start.z, 0.01f);
}

TEST_F(PlayerMovement, SpeedModifiersMultiplyAndRemoveOneAtATime) {
    movement->AddSpeedModifier(2.0f);
    movement->AddSpeedModifier(2.0f);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 8.0f);
    // Equal modifiers are held separately: of 2 * 2 * 2 = 8 one factor goes and 4 is left.
    // Removing 3, which was not added, changes nothing.
    movement->RemoveSpeedModifier(2.0f);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 4.0f);
    movement->RemoveSpeedModifier(3.0f);
    EXPECT_FLOAT_EQ(movement->MoveSpeed, 4.0f);
}

// The rise of a jump by the stated per-frame rule: at rest the stored speed is two frames of gravity
// down; the jump adds its force; the take-off frame still counts double gravity; motion is three
// times the stored speed.
float JumpApex(float force, float g, float dt) {
    float vy = -2.0f * g * dt + force;
    float y = 0.0f, top = 0.0f;
    // With force 2, g 15 and dt 1/60, vy starts at 1.5 and the frames move at 1, 0.75, 0.5, 0.25
    // and 0, so the top is 3 * 2.5 / 60 = 0.125.
    for (int frame = 0; vy > 0.0f || frame == 0; ++frame) {
        vy -= g * dt * (frame == 0 ? 2.0f : 1.0f);
        y += 3.0f * vy * dt;
        top = std::max(top, y);
    }
    return top;
}

TEST_F(PlayerMovement, JumpHeightFollowsTheJumpForceAndGravity) {
    engine::Physics::SetGravity({0.0f, -15.0f, 0.0f});
    for (float force : {2.0f, 3.0f}) {
        walking->jumpForce = force;
        // JumpApex assumes a player at rest, so these frames must pass before the tap.
        Frames(10);
        ASSERT_TRUE(walking->IsGrounded());
        Input().TapAction("Jump");
        const float apex = ApexOver(90);
        EXPECT_NEAR(apex, JumpApex(force, 15.0f, 1.0f / 60.0f), 1e-3f) << "force " << force;
        EXPECT_TRUE(walking->IsGrounded()) << "lands again";
    }
}

TEST_F(PlayerMovement, FallsUnderThePhysicsGravityAtThreeTimesTheStoredSpeed) {
    engine::Physics::SetGravity({0.0f, -20.0f, 0.0f});
    root->transform()->SetPosition({0.0f, 30.0f, 0.0f});
    Frames(3);
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 20; ++i) {
        const float y = Position().y;
        const float vy = walking->VerticalSpeed();
        Frames(1);
        EXPECT_NEAR(walking->VerticalSpeed(), vy - 20.0f * dt, 1e-4f);
        // The speed read after the frame is the one that moved the player: gravity is applied
        // first, then the move.
        EXPECT_NEAR(Position().y - y, 3.0f * walking->VerticalSpeed() * dt, 1e-4f);
    }
}

TEST_F(PlayerMovement, JumpNeedsGroundAndTheCapabilityButAForcedJumpDoesNot) {
    walking->SetJumpCapability(false);
    Input().TapAction("Jump");
    EXPECT_NEAR(ApexOver(20), 0.0f, 0.01f);
    walking->SetJumpCapability(true);
    root->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    Frames(2);
    ASSERT_FALSE(walking->IsGrounded());
    const float before = walking->VerticalSpeed();
    // The capability is on again, so the missing ground alone stops this jump.
    walking->Jump();
    EXPECT_FLOAT_EQ(walking->VerticalSpeed(), before);
    walking->Jump(5.0f);
    EXPECT_FLOAT_EQ(walking->VerticalSpeed(), before + 5.0f);
}

TEST_F(PlayerMovement, StickBelowATenthRaisesStopEveryFrameAboveItMoveEveryFrame) {
    int moves = 0, stops = 0;
    walking->onMove.AddListener(this, [&] { ++moves; });
    walking->onStopMove.AddListener(&stops, [&] { ++stops; });
    // Two axes of 0.05 give a length of about 0.07, under the limit of 0.1.
    Stick(0.05f, 0.05f);
    Frames(10);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(stops, 10);
    Stick(0.0f, 0.5f);
    Frames(10);
    EXPECT_EQ(moves, 10);
}

}  // namespace
