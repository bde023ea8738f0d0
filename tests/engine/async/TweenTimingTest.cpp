/*
 * Checks on which frame tweens and delayed calls act and which clock they follow. The tests step
 * the engine by known amounts and compare values and journal notes right before and after the
 * moment something is due. They cover creation in the middle of a frame, rounding over many small
 * frames, start delays, time scale, speed-based durations and cancelled calls. Changes to the time
 * scale or the default clock are made between steps, so that it is clear which frames they affect.
 */
#include "TweenFixture.h"
#include "engine/core/Time.h"
#include "support/RecorderComponent.h"

using engine::Tween;
using engine::Tweens;

namespace {

using TweenTiming = TweenTest;

TEST_F(TweenTiming, ZeroSecondTweenCompletesAtTheNextFramesTweenPass) {
    float value = 0.0f;
    Tween made;
    // Made during Update, after which the same frame's tween pass runs: it must wait for the next one.
    auto* driver = engine::GameObject::Create("driver")->AddComponent<testing_support::Recorder>();
    // Update runs every frame, so the lambda keeps its own flag and makes the tween only once. It
    // has to be mutable to change that flag.
    driver->onUpdate = [&, fired = false](testing_support::Recorder&) mutable {
        if (fired) return;
        fired = true;
        made = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 5.0f, 0.0f)
                   .OnComplete(Note("complete"));
    };
    // The tween is made during this frame's Update and must come through the same frame's tween
    // pass untouched, even though its duration is zero.
    Step(0.1);
    EXPECT_TRUE(made.IsActive());
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(Take().empty());
    Step(0.1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(Take(), (Lines{"complete"}));
    EXPECT_FALSE(made.IsActive());
}

TEST_F(TweenTiming, HalfSecondTweenAtSixtyFramesPerSecondEndsOnItsThirtiethFrame) {
    float value = 0.0f;
    Tween t = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.5f)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete(Note("complete"));
    // 29 frames of 1/60 s are 29/30 of the half second, so the tween must still be one frame short
    // of its end.
    Step(1.0 / 60.0, 29);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(value, 29.0f / 30.0f, 1e-5f);
    // The tween has to end on this frame even if thirty rounded deltas do not add up to exactly
    // 0.5.
    Step(1.0 / 60.0);
    EXPECT_EQ(Take(), (Lines{"complete"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTiming, DelayHoldsTheStartValueThenOnStartRuns) {
    engine::Transform* t = MakeObject();
    t->SetPosition({1, 0, 0});
    Tweens::Move(t, {3, 0, 0}, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(0.5f)
        .OnStart(
            [&] { journal.push_back("start at x=" + std::to_string(static_cast<int>(t->position().x))); })
        .OnUpdate(Note("update"));
    // Something else moves it during the delay: the tween starts from where it is when the delay ends.
    Step(0.25);
    // Moves the object halfway through the delay. A start value captured at creation would give
    // x=1 in the note below.
    t->SetPosition({2, 0, 0});
    EXPECT_TRUE(Take().empty());
    // The delay ends exactly on this frame, so OnStart and the first update both run, but no time
    // is left for movement and x stays at 2.
    Step(0.25);
    EXPECT_EQ(Take(), (Lines{"start at x=2", "update"}));
    ExpectNear(t->position(), {2, 0, 0});
    // A quarter of the way from 2 to 3 is 2.25.
    Step(0.25);
    ExpectNear(t->position(), {2.25f, 0, 0});
}

TEST_F(TweenTiming, UnscaledTweensRunUnderTimeScaleZero) {
    float scaled = 0.0f, unscaled = 0.0f, byDefault = 0.0f;
    Tweens::To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
    Tweens::SetDefaultIgnoreTimeScale(true);
    Tweens::To([&] { return byDefault; }, [&](const float& v) { byDefault = v; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::Linear);
    // The default is switched back before any frame runs, yet byDefault must still ignore the time
    // scale: the setting counts when a tween is created.
    Tweens::SetDefaultIgnoreTimeScale(false);
    engine::Time::SetTimeScale(0.0f);
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-6f);
    EXPECT_NEAR(byDefault, 0.5f, 1e-6f);
    engine::Time::SetTimeScale(0.5f);
    // At half speed two frames of 0.25 s give the scaled tween 0.25 s, while the unscaled one gets
    // the full 0.5 s and reaches its end.
    Step(0.25, 2);
    EXPECT_NEAR(scaled, 0.25f, 1e-6f);
    EXPECT_NEAR(unscaled, 1.0f, 1e-6f);
}

TEST_F(TweenTiming, SpeedBasedTakesDistanceOverSpeedAndSpeedZeroNeverMoves) {
    engine::Transform* a = MakeObject("a");
    engine::Transform* b = MakeObject("b");
    // 10 units at 5 per second: 2 s.
    Tween moving = Tweens::Move(a, {10, 0, 0}, 5.0f).SetSpeedBased().SetEase(engine::Ease::Linear);
    Tween stuck = Tweens::Move(b, {10, 0, 0}, 0.0f).SetSpeedBased();
    // One second at 5 units per second is 5 units, half of the way.
    Step(0.25, 4);
    ExpectNear(a->position(), {5, 0, 0});
    EXPECT_FLOAT_EQ(moving.Duration(), 2.0f);
    Step(0.25, 4);
    EXPECT_FALSE(moving.IsActive());
    ExpectNear(a->position(), {10, 0, 0});
    // Ten seconds pass, and the tween with speed zero must neither move nor end.
    Step(0.25, 40);
    ExpectNear(b->position(), {0, 0, 0});
    EXPECT_TRUE(stuck.IsPlaying());
    // It can still be finished by hand.
    stuck.Complete();
    ExpectNear(b->position(), {10, 0, 0});
}

TEST_F(TweenTiming, DelayedCallsRunOnceAfterTheirTimeAndCanBeCancelled) {
    Tweens::DelayedCall(0.5f, Note("scaled"));
    Tweens::DelayedCall(0.5f, Note("unscaled"), true);
    Tweens::DelayedCall(0.5f, Note("cancelled")).SetId("DelayResetPunch");
    Tween byHandle = Tweens::DelayedCall(0.5f, Note("by handle"));
    Tweens::DelayedCall(0.0f, Note("zero"));
    Step(0.1);
    EXPECT_EQ(Take(), (Lines{"zero"}));
    // The id finds exactly one call. The next line cancels another through its handle, so both
    // ways are covered before either call is due.
    EXPECT_EQ(Tweens::Kill("DelayResetPunch"), 1);
    byHandle.Kill();
    engine::Time::SetTimeScale(0.5f);
    // With the 0.1 s already played, the unscaled call reaches its 0.5 s here. The scaled one gets
    // only half of these 0.4 s and needs two more frames.
    Step(0.2, 2);  // 0.5 s unscaled, 0.3 s scaled
    EXPECT_EQ(Take(), (Lines{"unscaled"}));
    Step(0.2, 2);
    EXPECT_EQ(Take(), (Lines{"scaled"}));
    // Two more seconds show that the cancelled calls stay silent and that those already run do not
    // repeat.
    Step(0.2, 10);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
