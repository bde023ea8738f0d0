/*
 * Tests input from the queued device event to the value that game code reads. Events wait until a
 * frame is stepped, then change the mouse, touchscreen or control state, and actions bound to a
 * control path follow from that. The on-screen button and joystick take touches through the canvas
 * and write to such paths, so they drive an action without knowing it, while the touch pad
 * publishes its movement under a name. Most checks therefore queue input, step and then read.
 */
#include "UITestSupport.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/TouchPad.h"
#include "engine/ui/VirtualJoystick.h"

using engine::InputAction;
using engine::Vector2;

namespace {

class Input : public ui_test::UIFixture {};

TEST_F(Input, EventsApplyAtTheStartOfTheFrameTheyAreDueIn) {
    // The number of the frame that the next Step will run. With a count of 10 it is 11, so the
    // touch is due in frame 13, the third step.
    const int64_t next = engine->clock().frameCount() + 1;
    input().TouchDown(0, {100, 100}, next + 2);
    engine->Step(1.0 / 60.0);
    engine->Step(1.0 / 60.0);
    EXPECT_TRUE(engine::Touchscreen::current()->touches().empty());
    engine->Step(1.0 / 60.0);  // frame next + 2
    ASSERT_EQ(engine::Touchscreen::current()->touches().size(), 1u);
    EXPECT_TRUE(engine::Touchscreen::current()->primaryTouch().press().wasPressedThisFrame());
    engine->Step(1.0 / 60.0);
    // The press edge lasts for one frame, while isPressed stays true as long as the finger is
    // down.
    EXPECT_FALSE(engine::Touchscreen::current()->primaryTouch().press().wasPressedThisFrame());
    EXPECT_TRUE(engine::Touchscreen::current()->primaryTouch().press().isPressed());
}

TEST_F(Input, EventsScheduledByTimeWaitForThatTime) {
    input().ScheduleAtTime({engine::InputEvent::Kind::PointerDown, 0, "", {10, 10}, true}, 0.05);
    // The clock reads 0.02, 0.04 and 0.06 after the three steps. The event is due at 0.05, so it
    // applies in the first frame that reaches or passes that time.
    engine->Step(0.02);
    EXPECT_FALSE(engine::Mouse::current()->leftButton().isPressed());
    engine->Step(0.02);
    engine->Step(0.02);  // 0.06 s
    EXPECT_TRUE(engine::Mouse::current()->leftButton().wasPressedThisFrame());
}

TEST_F(Input, TapWithinOneFrameIsBothPressedAndReleased) {
    input().PressPointer({10, 10});
    input().ReleasePointer();
    engine->Step(1.0 / 60.0);
    const engine::ButtonControl& left = engine::Mouse::current()->leftButton();
    // Both events apply in the same frame. The two edges are kept even though the final state is
    // up, so a quick tap is not lost.
    EXPECT_TRUE(left.wasPressedThisFrame());
    EXPECT_TRUE(left.wasReleasedThisFrame());
    EXPECT_FALSE(left.isPressed());
}

TEST_F(Input, TouchesKeepLandingOrderAndLiftedOnesLeaveNextFrame) {
    // The higher id lands first, which tells landing order apart from sorting by id.
    input().TouchDown(7, {10, 10});
    engine->Step(1.0 / 60.0);
    input().TouchDown(2, {20, 20});
    engine->Step(1.0 / 60.0);
    auto ids = [] {
        std::vector<int> out;
        for (const auto& t : engine::Touchscreen::current()->touches())
            out.push_back(t.touchId());
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int>{7, 2}));
    input().TouchUp(7);
    engine->Step(1.0 / 60.0);
    // The lifted touch keeps its place for this frame with phase Ended, so readers can see the
    // release. It is still the primary touch, and finger 2 takes over one step later.
    EXPECT_EQ(ids(), (std::vector<int>{7, 2}));
    EXPECT_EQ(engine::Touchscreen::current()->primaryTouch().phase(), engine::TouchPhase::Ended);
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(ids(), (std::vector<int>{2}));
    EXPECT_EQ(engine::Touchscreen::current()->primaryTouch().touchId(), 2);
}

TEST_F(Input, ButtonActionPerformsOncePerPressWhileEnabled) {
    InputAction& jump = input().AddAction("Jump", InputAction::Type::Button, {"<Gamepad>/buttonSouth"});
    int performed = 0;
    // The id is kept because RemoveListener below needs it.
    const auto id = jump.performed.AddListener([&](InputAction&) { ++performed; });
    // A button control can be driven through the stick call too: x of 1 presses it and x of 0 lets
    // go.
    input().SetStick("<Gamepad>/buttonSouth", {1, 0});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(jump.WasPressedThisFrame());
    engine->Step(1.0 / 60.0);  // held: no new press
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(jump.IsPressed());
    input().SetStick("<Gamepad>/buttonSouth", {0, 0});
    engine->Step(1.0 / 60.0);
    EXPECT_TRUE(jump.WasReleasedThisFrame());

    jump.Disable();
    // This tap is dropped, not saved up: after Enable and one more tap the count is 2, not 3.
    input().TapAction("Jump");
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(performed, 1);
    jump.Enable();
    input().TapAction("Jump");
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(performed, 2);

    jump.performed.RemoveListener(id);
    input().TapAction("Jump");
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(performed, 2);
}

TEST_F(Input, ValueActionReadsTheStrongestBinding) {
    InputAction& move =
        input().AddAction("Move", InputAction::Type::Value, {"<Gamepad>/leftStick", "<Keyboard>/wasd"});
    input().SetStick("<Keyboard>/wasd", {0, 0.3f});
    // The lengths are 0.8 and 0.3, so the gamepad wins as a whole. The two vectors are not added,
    // which would give (0.8, 0.3).
    input().SetStick("<Gamepad>/leftStick", {0.8f, 0});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(move.ReadVector2(), Vector2(0.8f, 0));
    move.RemoveBinding("<Gamepad>/leftStick");
    // No step comes in between: the action looks at its remaining bindings when it is read.
    EXPECT_EQ(move.ReadVector2(), Vector2(0, 0.3f));
}

TEST_F(Input, OnScreenButtonPressesTheActionBoundToItsPath) {
    engine::Canvas* canvas = MakeCanvas("Hud");
    auto* button = MakeElement("JumpButton", canvas, 0, 0, 100, 100)
                       ->gameObject()
                       ->AddComponent<engine::OnScreenButton>();
    // The path is the only link between button and action. It must be the same text as the
    // action's binding.
    button->controlPath = "<Gamepad>/buttonSouth";
    InputAction& jump = input().AddAction("Jump", InputAction::Type::Button, {"<Gamepad>/buttonSouth"});
    int performed = 0;
    jump.performed.AddListener([&](InputAction&) { ++performed; });
    input().TouchDown(0, {50, 50});
    // One step carries the touch through the event system to the control and on to the action,
    // with no frame of delay.
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(performed, 1);
    EXPECT_TRUE(jump.IsPressed());
    input().TouchUp(0);
    engine->Step(1.0 / 60.0);
    EXPECT_FALSE(jump.IsPressed());
}

class Joystick : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::Canvas* canvas = MakeCanvas("Hud");
        stick = MakeElement("Stick", canvas, 100, 100, 300, 300)
                    ->gameObject()
                    ->AddComponent<engine::VirtualJoystick>();
        stick->movementRange = 100;
        // No path is set on the joystick itself, so these tests also rely on its default being the
        // left stick.
        move = &input().AddAction("Move", InputAction::Type::Value, {"<Gamepad>/leftStick"});
    }
    engine::VirtualJoystick* stick = nullptr;
    InputAction* move = nullptr;
};

TEST_F(Joystick, DragGivesTheOffsetOverTheRadius) {
    struct Case {
        Vector2 to;
        Vector2 expected;
    };
    // Each offset from the centre (250, 250) is divided by the range of 100: (300 - 250) / 100 =
    // 0.5 and (175 - 250) / 100 = -0.75. In the last case 400 / 100 = 4 is cut to 1.
    const Case cases[] = {{{300, 250}, {0.5f, 0}},    // half the radius to the right
                          {{250, 175}, {0, -0.75f}},  // three quarters down
                          {{250, 650}, {0, 1}}};      // beyond the radius: length 1
    for (const Case& c : cases) {
        input().TouchDown(0, {250, 250});  // the stick's centre
        engine->Step(1.0 / 60.0);
        input().TouchMove(0, c.to);
        engine->Step(1.0 / 60.0);
        EXPECT_EQ(stick->Direction(), c.expected) << c.to.x << "," << c.to.y;
        EXPECT_EQ(move->ReadVector2(), c.expected);
        input().TouchUp(0);
        engine->Step(1.0 / 60.0);
        // Letting go brings both the stick and the action back to zero, so the next case starts
        // clean.
        EXPECT_EQ(stick->Direction(), Vector2::zero());
        EXPECT_EQ(move->ReadVector2(), Vector2::zero());
    }
}

TEST_F(Joystick, SwitchingOffMidDragLetsGo) {
    input().TouchDown(0, {250, 250});
    engine->Step(1.0 / 60.0);
    input().TouchMove(0, {350, 250});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(move->ReadVector2(), Vector2(1, 0));
    // Disabling must clear the value at once, since it is read before another step. The finger is
    // still down, and its later move must not bring the stick back to life.
    stick->Disable();
    EXPECT_EQ(move->ReadVector2(), Vector2::zero());
    input().TouchMove(0, {300, 250});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(move->ReadVector2(), Vector2::zero());
}

TEST_F(Input, TouchPadGivesPerFrameDeltasByName) {
    engine::Canvas* canvas = MakeCanvas("Hud");
    auto* pad =
        MakeElement("Look", canvas, 500, 0, 580, 1920)->gameObject()->AddComponent<engine::TouchPad>();
    pad->padName = "Rotate";
    input().TouchDown(1, {600, 500});
    engine->Step(1.0 / 60.0);
    input().TouchMove(1, {640, 500});  // past the drag threshold
    engine->Step(1.0 / 60.0);
    // The first delta is the full 640 - 600 = 40. The distance used up in passing the threshold is
    // not taken off.
    EXPECT_EQ(engine::TouchPad::Delta("Rotate"), Vector2(40, 0));
    input().TouchMove(1, {640, 520});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(engine::TouchPad::Delta("Rotate"), Vector2(0, 20));
    engine->Step(1.0 / 60.0);  // finger still: nothing this frame
    EXPECT_EQ(engine::TouchPad::Delta("Rotate"), Vector2::zero());

    // Injected movement reaches readers under the same name without a finger moving on the pad.
    input().InjectPadDelta("Rotate", {3, 4});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(engine::TouchPad::Vertical("Rotate"), 4.0f);
    pad->Disable();
    // With the pad disabled, injected movement is not reported either. A name that no pad here
    // uses also reads as zero, so callers need not check for it.
    input().InjectPadDelta("Rotate", {3, 4});
    engine->Step(1.0 / 60.0);
    EXPECT_EQ(engine::TouchPad::Delta("Rotate"), Vector2::zero());
    EXPECT_EQ(engine::TouchPad::Delta("CarRotate"), Vector2::zero());
}

TEST_F(Input, WithoutDevicesTheQueriesAnswerNothing) {
    input().SetMousePresent(false);
    input().SetTouchscreenPresent(false);
    // The current device is a null pointer when absent. Code that may run without a mouse or
    // touchscreen must test it before use, unlike the tests above, which have both.
    EXPECT_EQ(engine::Mouse::current(), nullptr);
    EXPECT_EQ(engine::Touchscreen::current(), nullptr);
}

}  // namespace
