/*
 * Checks when clip events fire, in which order, and what keeps them from firing. A ClipPlayer
 * plays clips made in code, and time moves either through engine steps, which raise the frame
 * number shown after @, or through Evaluate, which does not. An event fires when a step carries
 * its state past the event's time, provided state and layer have weight. Events from different
 * layers and loops that fall into one step are merged into time order, and an event may destroy
 * its own state or object halfway through.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Time.h"

using engine::AnimationState;
using engine::ClipEvent;
using engine::ClipPlayer;

namespace anim_test {
namespace {

class ClipEvents : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override { StartEngine(); }
};

TEST_F(ClipEvents, EventAtHalfOfATwoSecondClipFiresOnTheFrameThatCrossesOneSecond) {
    // The event is due at 0.5 * 2 = 1 s. The frame lengths differ in whether they land on 1 s or
    // step over it, and each must fire the event exactly once.
    for (double frame : {0.125, 1.0 / 60.0, 0.1}) {
        SCOPED_TRACE(frame);
        auto* clip = Clip("Throw", 2.0f, false, {{0.5f, "Hit", {}}});
        ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
        AnimationState* state = player->Play(clip);
        Take();
        int fired = 0;
        // The limit of 200 ends the loop even if time stands still; the shortest frame needs about
        // 90 steps to reach 1.5 s.
        for (int i = 0; i < 200 && state->time() < 1.5f; ++i) {
            const float before = state->time();
            engine->Step(frame);
            const Lines lines = Take();
            if (!lines.empty()) {
                ++fired;
                EXPECT_LT(before, 1.0f);
                EXPECT_GE(state->time(), 1.0f);
            } else {
                // A silent frame must lie wholly on one side of 1 s: it either ends before it or
                // begins at or after it.
                EXPECT_TRUE(state->time() < 1.0f || before >= 1.0f);
            }
        }
        EXPECT_EQ(fired, 1);
        // Removes the character before the next frame length is tried, so its player cannot add
        // lines to the following round.
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

TEST_F(ClipEvents, LargeStepFiresEveryPassedEventOnceInTimeOrderAcrossLoopsAndLayers) {
    // 1 s loop with events at 0.25 (int) and 0.75 (string); a second layer's 0.4 s clip at 0.5.
    auto* walk = Clip("Walk", 1.0f, true, {{0.75f, "HitString", std::string("late")}, {0.25f, "HitInt", 7}});
    auto* wave = Clip("Wave", 0.4f, false, {{0.5f, "HitFloat", 0.5f}});
    ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
    player->Play(walk);
    player->Layer(1)->Play(wave);
    player->PauseGraph();
    Take();
    // Order goes by the moment within the step, not by layer: the upper layer's event at 0.5 * 0.4
    // = 0.2 s comes before the base layer's first at 0.25 s. The walk events then repeat for the
    // second loop.
    player->Evaluate(1.9f);  // walk passes 0.25, 0.75, 1.25, 1.75; wave passes 0.2
    EXPECT_EQ(Take(), (Lines{"HitFloat(0.500000)@1", "HitInt(7)@1", "HitString(late)@1", "HitInt(7)@1",
                             "HitString(late)@1"}));
}

TEST_F(ClipEvents, EventAtTimeZeroFiresOnTheFirstStepOfAPlay) {
    auto* clip = Clip("Start", 1.0f, false, {{0.0f, "Hit", {}}});
    ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
    player->Play(clip);
    Take();
    // The first step of a play includes its starting point, so an event at exactly 0 is not lost.
    // The second step begins at 0.1 and does not repeat it.
    engine->Step(0.1);
    EXPECT_EQ(Take().size(), 1u);
    engine->Step(0.1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ClipEvents, SettingTheTimeFiresNothingAndPlaybackGoesOnFromThere) {
    auto* clip = Clip("Punch", 1.0f, false, {{0.2f, "HitInt", 1}, {0.6f, "HitInt", 2}});
    ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
    AnimationState* state = player->Play(clip);
    // The jump to 0.5 passes over the event at 0.2 without firing it, and the Evaluate of 0 that
    // follows adds nothing. The 0.2 s step then ends at 0.7 and fires only the event at 0.6.
    state->SetNormalizedTime(0.5f);
    player->Evaluate(0.0f);
    engine->Step(0.2);
    EXPECT_EQ(Take(), (Lines{"HitInt(2)@2"}));
    state->SetTime(0.1f);
    EXPECT_TRUE(Take().empty());
    // From 0.1 to 0.3 the state passes 0.2. An event skipped earlier by a jump can still fire once
    // the time is set back before it.
    engine->Step(0.2);
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@3"}));
}

TEST_F(ClipEvents, StatesWithoutWeightFireNothing) {
    auto* clip = Clip("Blink", 1.0f, true, {{0.5f, "Hit", {}}});
    ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
    AnimationState* state = player->Play(clip);
    state->SetWeight(0.0f);
    // The two steps bring the state to 0.6, past the event at 0.5, so only the missing weight
    // keeps it quiet.
    engine->Step(0.3);
    engine->Step(0.3);
    EXPECT_TRUE(Take().empty());
    // A layer at weight 0 hides its states' events too.
    state->SetWeight(1.0f);
    player->Layer(0)->SetWeight(0.0f);
    engine->Step(0.3);
    engine->Step(0.3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ClipEvents, FadingOutStateStillFiresWhatItPassesWhileVisible) {
    auto* a = Clip("A", 1.0f, false, {{0.3f, "HitInt", 1}});
    auto* b = Clip("B", 1.0f, false);
    ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
    player->Play(a);
    engine->Step(0.2);
    player->Play(b, 0.5f);  // a fades out over 0.5 s and passes 0.3 on the way
    // The old state moves from 0.2 to 0.4 and passes 0.3. By then 0.2 of the 0.5 s fade is over,
    // so its weight is still about 0.6.
    engine->Step(0.2);
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@3"}));
}

TEST_F(ClipEvents, EventsOfAStateDestroyedByAnEarlierEventOfTheStepAreDropped) {
    auto* clip = Clip("Chain", 1.0f, false, {{0.2f, "HitInt", 1}, {0.8f, "HitInt", 2}});
    ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
    AnimationState* state = player->Play(clip);
    engine::Handle<AnimationState> handle(state);
    // All three events fall into the single step below. The one at 0.5 destroys the state, so the
    // one at 0.8 must not run. The handle is used for the check because the raw pointer may not be
    // touched afterwards.
    state->AddEvent(0.5f, [state] { state->Destroy(); });
    player->Evaluate(1.0f);
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@1"}));
    EXPECT_FALSE(handle);
}

TEST_F(ClipEvents, MethodWithoutReceiverIsReportedOncePerName) {
    testing_support::LogCapture log;
    // The clip is as long as a frame, so the event comes due again and again over the ten steps,
    // yet the missing method is warned about once.
    auto* clip = Clip("Loop", 0.1f, true, {{0.5f, "NobodyHasThis", {}}});
    ClipPlayer* player = engine::GameObject::Create("Bare")->AddComponent<ClipPlayer>();
    player->Play(clip);
    for (int i = 0; i < 10; ++i)
        engine->Step(0.1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("NobodyHasThis"));
}

TEST_F(ClipEvents, EventsWithTheSameTimeKeepLayerThenDataOrder) {
    auto* base = Clip("Base", 1.0f, false, {{0.5f, "HitInt", 1}, {0.5f, "HitInt", 2}});
    auto* top = Clip("Top", 1.0f, false, {{0.5f, "HitInt", 3}});
    ClipPlayer* player = Character()->AddComponent<ClipPlayer>();
    // The upper layer is played first, yet its event comes last: ties go by layer index and then
    // by the order in the clip, not by the order of the Play calls.
    player->Layer(1)->Play(top);
    player->Play(base);
    player->Evaluate(0.6f);
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@1", "HitInt(2)@1", "HitInt(3)@1"}));
}

TEST_F(ClipEvents, EventThatRemovesItsObjectAtOnceEndsTheStepSafely) {
    auto* clip = Clip("Vanish", 1.0f, false, {{0.2f, "HitInt", 1}, {0.8f, "HitInt", 2}});
    engine::GameObject* go = Character();
    ClipPlayer* player = go->AddComponent<ClipPlayer>();
    AnimationState* state = player->Play(clip);
    state->AddEvent(0.5f, [go] { engine::Object::DestroyImmediate(go); });
    // A frame's time is capped, and raising the cap lets the 1 s step through whole, so that all
    // three event times fall into one frame. Here the callback removes the whole object, player
    // included, while the engine is updating it.
    engine::Time::SetMaximumDeltaTime(2.0f);
    engine->Step(1.0);
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@2"}));
    engine->Step(1.0);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace anim_test
