/*
 * Feeds simulated mouse and touchscreen input to the engine and checks how QzInput merges the two
 * into one pointer. Tests set which devices are present, inject presses or touches, and step
 * frames before asking, because a press or release becomes visible with the next frame. Device
 * presence is looked up at the time of the query, so removing a device changes the answers without
 * another frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/InputSystem.h"
#include "framework/input/QzInput.h"
#include "support/EngineTestSupport.h"

namespace {

class QzInputTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
    engine::InputSystem& Input() { return engine::InputSystem::Current(); }
};

struct Edges {
    bool down, up, held;
};
// Takes the three answers without stepping in between, so they all describe the same frame.
Edges Read() {
    return {QzInput::IsMouseDown(), QzInput::IsMouseUp(), QzInput::IsMouseHeld()};
}

TEST_F(QzInputTest, MouseAndTouchEachAnswerThePressQueriesFrameByFrame) {
    struct Case {
        const char* name;
        bool mouse;
        bool touch;
        bool useFinger;
    };
    // When both devices are present, either one alone must be enough. The last two rows leave the
    // other device idle to show that it does not mask the press.
    for (const Case& c : {Case{"mouse only", true, false, false}, Case{"touch only", false, true, true},
                          Case{"both, finger", true, true, true}, Case{"both, mouse", true, true, false}}) {
        SCOPED_TRACE(c.name);
        Input().SetMousePresent(c.mouse);
        Input().SetTouchscreenPresent(c.touch);
        c.useFinger ? Input().TouchDown(3, {100, 200}) : Input().PressPointer({100, 200});
        Frames(1);
        Edges e = Read();
        EXPECT_TRUE(e.down);
        EXPECT_FALSE(e.up);
        EXPECT_TRUE(e.held);
        Frames(1);
        e = Read();
        EXPECT_FALSE(e.down) << "the press edge lasts one frame";
        EXPECT_TRUE(e.held);
        c.useFinger ? Input().TouchUp(3) : Input().ReleasePointer();
        Frames(1);
        e = Read();
        EXPECT_FALSE(e.down);
        EXPECT_TRUE(e.up);
        EXPECT_FALSE(e.held);
        // One frame after the release the up edge must be gone. This also leaves a neutral state
        // for the next row.
        Frames(1);
        EXPECT_FALSE(QzInput::IsMouseUp());
    }
}

TEST_F(QzInputTest, WithBothDevicesTheMouseClicksWhileThePositionComesFromTheFinger) {
    Input().TouchDown(1, {300, 400});
    // The second frame uses up the finger's own press edge. Without it the check for a press below
    // could be satisfied by the touch and would prove nothing about the mouse.
    Frames(2);
    Input().PressPointer({700, 800});
    Frames(1);
    EXPECT_TRUE(QzInput::IsMouseDown()) << "the mouse's press answers though the finger did not move";
    EXPECT_EQ(QzInput::GetMousePosition(), engine::Vector2(300, 400));
    // No frame is stepped after this. The position switches to the mouse at once, while the
    // finger's last place is still recorded.
    Input().SetTouchscreenPresent(false);
    EXPECT_EQ(QzInput::GetMousePosition(), engine::Vector2(700, 800));
}

TEST_F(QzInputTest, WithoutAnyPointerDeviceNothingIsPressedAndThePositionIsZero) {
    Input().PressPointer({700, 800});
    Input().TouchDown(1, {300, 400});
    Frames(1);
    // Both presses were already registered in a frame, so a query that looked at leftover state
    // and not at presence would still report them.
    Input().SetMousePresent(false);
    Input().SetTouchscreenPresent(false);
    Edges e = Read();
    EXPECT_FALSE(e.down || e.up || e.held);
    EXPECT_EQ(QzInput::GetMousePosition(), engine::Vector2::zero());
    // Starts away from zero to show that a failed lookup overwrites the caller's value instead of
    // leaving it untouched.
    engine::Vector2 point{1, 1};
    EXPECT_FALSE(QzInput::TryGetLeftSideTouchPoint(point));
    EXPECT_EQ(point, engine::Vector2::zero());
}

TEST_F(QzInputTest, LeftSideIsStrictlyBelowFortyPercentOfTheWidth) {
    const float width = static_cast<float>(engine::Screen::width());
    struct Case {
        float x;
        bool left;
    };
    // The boundary itself belongs to the right side. With a width of 1000, x = 399 is left and x =
    // 400 is not.
    for (const Case& c : {Case{0.0f, true}, Case{width * 0.4f - 1.0f, true}, Case{width * 0.4f, false},
                          Case{width - 1.0f, false}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(QzInput::IsLeftSide({c.x, 10.0f}), c.left);
    }
}

TEST_F(QzInputTest, LeftSideTouchIsTheFirstFingerDownThereInLandingOrder) {
    const float width = static_cast<float>(engine::Screen::width());
    // The earliest finger is outside the area on purpose. The lookup has to skip it and take
    // finger 2, the first that qualifies, not simply the first touch.
    Input().TouchDown(1, {width * 0.8f, 100});  // right side
    Input().TouchDown(2, {width * 0.1f, 200});
    Input().TouchDown(3, {width * 0.2f, 300});
    Frames(1);
    engine::Vector2 point;
    ASSERT_TRUE(QzInput::TryGetLeftSideTouchPoint(point));
    EXPECT_EQ(point, engine::Vector2(width * 0.1f, 200));

    Input().TouchUp(2);
    Frames(1);
    ASSERT_TRUE(QzInput::TryGetLeftSideTouchPoint(point)) << "a lifted finger no longer counts";
    EXPECT_EQ(point, engine::Vector2(width * 0.2f, 300));

    // Finger 1 is still down, but on the right, so the lookup fails even though a touch exists.
    Input().TouchUp(3);
    Frames(1);
    EXPECT_FALSE(QzInput::TryGetLeftSideTouchPoint(point));
    EXPECT_EQ(point, engine::Vector2::zero());
}

}  // namespace
