/*
 * Checks the playback rules of ClipPlayer, its layers and their states: end events, fades, speeds,
 * pausing, and linear mixers. Play on the player or on a layer returns a state, which the tests
 * then adjust; time is moved by engine steps or by Evaluate, and the results are read from the
 * state. The player, three clips and the counter of end events are shared through the fixture, and
 * LinearMixer builds on it for its parameter table. Most expected values follow from one sum:
 * elapsed time multiplied by the speeds in force, or divided by the fade length.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationTransition.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/LinearMixerState.h"

using engine::AnimationState;
using engine::AnimationTransition;
using engine::ClipPlayer;
using engine::Handle;

namespace anim_test {
namespace {

// Offers a player on a fresh character with two 1 s clips that do not loop and one 2 s clip that
// does.
class ClipPlayback : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override {
        StartEngine();
        player = Character()->AddComponent<ClipPlayer>();
        action = Clip("Action", 1.0f, false);
        other = Clip("Other", 1.0f, false);
        idle = Clip("Idle", 2.0f, true);
    }

public:
    // These members are public because the lambdas in the end event test reach them through a
    // plain ClipPlayback reference, which protected access would not allow.
    ClipPlayer* player = nullptr;
    const engine::AnimationClip* action = nullptr;
    const engine::AnimationClip* other = nullptr;
    const engine::AnimationClip* idle = nullptr;
    // Raised by the end event callbacks; a test that runs several cases must set it back to 0
    // itself.
    int ends = 0;
};

TEST_F(ClipPlayback, EndEventFiresOncePerPlayWhenTimeFirstReachesTheEnd) {
    AnimationState* state = player->Play(action);
    state->SetEndEvent([this] { ++ends; });
    // 0.25 is exact in binary, so the fourth step lands on 1 and not just short of it. Reaching
    // the end is enough to fire the event; time need not go beyond it.
    Frames(3, 0.25);
    EXPECT_EQ(ends, 0);
    engine->Step(0.25);  // exactly at the end
    EXPECT_EQ(ends, 1);
    Frames(4, 0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(state->normalizedTime(), 2.0f);  // time runs on past the end
}

TEST_F(ClipPlayback, LoopingStateEndsOnceOnItsFirstPass) {
    AnimationState* state = player->Play(idle);
    state->SetEndEvent([this] { ++ends; });
    // Four calls of 1.5 s make 6 s, three passes of the 2 s clip. The end is reached in the second
    // call, and the later passes stay silent.
    for (int i = 0; i < 4; ++i)
        player->Evaluate(1.5f);
    EXPECT_EQ(ends, 1);
}

TEST_F(ClipPlayback, EndEventIsSilentOnReplacementFadeOutStopAndDestruction) {
    struct Case {
        const char* name;
        std::function<void(ClipPlayback&, AnimationState*)> act;
    };
    // Each entry ends or hides the play in a different way after the end event has been set. In
    // the two fades the state goes on moving for a while, so it is not enough that time stops.
    const std::vector<Case> cases = {
        {"replaced at once", [](ClipPlayback& t, AnimationState*) { t.player->Play(t.other); }},
        {"replaced with a fade", [](ClipPlayback& t, AnimationState*) { t.player->Play(t.other, 0.5f); }},
        {"layer faded out",
         [](ClipPlayback& t, AnimationState*) { t.player->Layer(0)->StartFade(0.0f, 0.5f); }},
        {"layer stopped", [](ClipPlayback& t, AnimationState*) { t.player->Layer(0)->Stop(); }},
        {"state stopped", [](ClipPlayback&, AnimationState* s) { s->Stop(); }},
        {"state destroyed", [](ClipPlayback&, AnimationState* s) { s->Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends = 0;
        AnimationState* state = player->Play(action);
        // This leaves 0.2 s to the end, less than one step of 0.25, so a state still able to
        // report its end would do so on the first step.
        state->SetNormalizedTime(0.8f);
        state->SetEndEvent([this] { ++ends; });
        c.act(*this, state);
        for (int i = 0; i < 6; ++i)
            engine->Step(0.25);
        EXPECT_EQ(ends, 0);
        player->Stop();
        // Without this the next case would get the same state back, with its time and end event
        // left over. The check for null is needed because the last case has already destroyed it.
        if (AnimationState* s = player->Layer(0)->GetState(action)) s->Destroy();
    }
}

TEST_F(ClipPlayback, SettingTheEndEventReplacesThePreviousOne) {
    AnimationState* state = player->Play(action);
    int first = 0;
    // There is a single slot for the end event, so the second call discards this callback instead
    // of adding to it.
    state->SetEndEvent([&first] { ++first; });
    state->SetEndEvent([this] { ++ends; });
    player->Evaluate(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(ClipPlayback, TransitionAppliesItsSpeedEndTimeAndEventsAndLengthIsAtItsSpeed) {
    AnimationTransition t;
    t.clip = Clip("Eat", 2.0f, false);
    t.speed = 2.0f;
    t.normalizedEndTime = 0.75f;
    t.fadeDuration = 0.0f;
    t.events = {{0.5f, "HitInt", 5}};
    // 2 s at speed 2 gives 1 s. The end time of 0.75 decides when the end event fires but is not
    // part of the length.
    EXPECT_FLOAT_EQ(t.length(), 1.0f);
    AnimationState* state = player->Layer(0)->Play(t);
    state->SetEndEvent([this] { ++ends; });
    // 0.5 s at speed 2 is 1 s of clip time, half of the 2 s, which is where the transition's own
    // event sits.
    player->Evaluate(0.5f);  // normalised 0.5
    EXPECT_EQ(Take(), (Lines{"HitInt(5)@1"}));
    EXPECT_EQ(ends, 0);
    player->Evaluate(0.25f);  // normalised 0.75: the transition's end
    EXPECT_EQ(ends, 1);
    // A bare play of the same clip drops the transition's events.
    player->Play(t.clip)->SetNormalizedTime(0.0f);
    // The state was rewound to 0 and now runs past 0.5 again, so the transition's event would show
    // up here if it were still attached.
    player->Evaluate(2.0f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ClipPlayback, DestroyedStateIsGoneAndAReplayRestartsAtZero) {
    AnimationState* first = player->Play(action);
    Handle<AnimationState> handle(first);
    player->Evaluate(0.6f);
    // A state is kept per clip within its layer, so playing the clip again gives the same object
    // and does not rewind it. A caller that wants a restart has to set the time or destroy the
    // state first.
    EXPECT_EQ(player->Play(action), first);  // replaying a live state goes on from its time
    EXPECT_FLOAT_EQ(first->time(), 0.6f);
    first->Destroy();
    EXPECT_FALSE(handle);
    // Destroying the current state also clears it from the layer, so no dangling pointer is handed
    // out.
    EXPECT_EQ(player->Layer(0)->CurrentState(), nullptr);
    AnimationState* again = player->Play(action);
    EXPECT_FLOAT_EQ(again->time(), 0.0f);
}

TEST_F(ClipPlayback, CrossFadeBlendsWeightsLinearlyAtFixedSpeed) {
    AnimationState* a = player->Play(action);
    AnimationState* b = player->Play(other, 0.25f);
    EXPECT_EQ(player->Layer(0)->CurrentState(), b);
    for (int i = 1; i <= 4; ++i) {
        // Each step is a quarter of the 0.25 s fade, so one weight rises by 0.25 while the other
        // falls by the same amount.
        engine->Step(0.0625);
        EXPECT_NEAR(b->weight(), 0.25f * i, 1e-6f);
        EXPECT_NEAR(a->weight(), 1.0f - 0.25f * i, 1e-6f);
    }
    EXPECT_FALSE(a->isPlaying());  // faded out: stopped and rewound
    EXPECT_FLOAT_EQ(a->time(), 0.0f);
    // Fixed speed: back to a from b at weight 0.5 takes half the fade length.
    player->Play(action, 0.25f);
    // Two steps are half of the fade, which leaves both states at 0.5 for the next fade to start
    // from.
    engine->Step(0.0625);
    engine->Step(0.0625);
    EXPECT_NEAR(a->weight(), 0.5f, 1e-6f);
    EXPECT_NEAR(b->weight(), 0.5f, 1e-6f);
    player->Play(other, 0.25f);  // b at 0.5 reaches 1 in 0.125 s
    // The rate stays at 1 / 0.25 = 4 per second, so the missing 0.5 takes 0.125 s, two steps.
    // Landing on the target also ends the fade.
    engine->Step(0.0625);
    engine->Step(0.0625);
    EXPECT_NEAR(b->weight(), 1.0f, 1e-6f);
    EXPECT_FALSE(b->isFading());
}

TEST_F(ClipPlayback, FixedDurationFadeTakesTheWholeLengthFromAnyWeight) {
    AnimationState* a = player->Play(action);
    AnimationState* b = player->Play(other, 0.5f, engine::FadeMode::FixedDuration);
    // Setting the weight by hand gives the second fade a start other than 0. It then covers 0.5 in
    // 0.5 s, so half the time brings it to 0.75; at fixed speed it would already be at 1.
    b->SetWeight(0.5f);
    b->StartFade(1.0f, 0.5f, engine::FadeMode::FixedDuration);
    engine->Step(0.25);
    EXPECT_NEAR(b->weight(), 0.75f, 1e-6f);
    engine->Step(0.25);
    EXPECT_NEAR(b->weight(), 1.0f, 1e-6f);
    EXPECT_NEAR(a->weight(), 0.0f, 1e-6f);
}

TEST_F(ClipPlayback, LayerFadeOutStopsItsStatesAndAPlayBringsTheLayerBack) {
    engine::AnimationLayer* layer = player->Layer(1);
    EXPECT_FLOAT_EQ(layer->weight(), 0.0f);  // upper layers start hidden
    AnimationState* s = layer->Play(action, 0.2f);
    // The layer fades in; the state takes its weight at once as nothing showed before.
    EXPECT_FLOAT_EQ(s->weight(), 1.0f);
    engine->Step(0.1);
    EXPECT_NEAR(layer->weight(), 0.5f, 1e-6f);
    engine->Step(0.1);
    EXPECT_NEAR(layer->weight(), 1.0f, 1e-6f);
    // When the layer's fade reaches 0 its states are stopped, but not before: halfway through, the
    // state is still playing.
    layer->StartFade(0.0f, 0.2f);
    engine->Step(0.1);
    EXPECT_NEAR(layer->weight(), 0.5f, 1e-6f);
    EXPECT_TRUE(s->isPlaying());
    engine->Step(0.1);
    EXPECT_FLOAT_EQ(layer->weight(), 0.0f);
    EXPECT_FALSE(s->isPlaying());
    layer->Play(other, 0.2f);
    // The target is checked because the weight itself has not moved yet; it will take steps to
    // rise.
    EXPECT_FLOAT_EQ(layer->targetWeight(), 1.0f);
    // A weight set by hand (a tween) ends the layer's own fade.
    layer->SetWeight(0.3f);
    // With the fade still running, this step would have moved the weight away from 0.3.
    engine->Step(0.1);
    EXPECT_FLOAT_EQ(layer->weight(), 0.3f);
}

TEST_F(ClipPlayback, LayerSpeedAndStateSpeedScaleTime) {
    AnimationState* s = player->Play(idle);
    s->SetSpeed(2.0f);
    player->Layer(0)->SetSpeed(0.5f);
    // The speeds multiply: 0.5 s * 2 * 0.5 = 0.5 s, a quarter of the 2 s clip. The state's length
    // stays at 2 s whatever its speed, unlike the length of a transition.
    player->Evaluate(0.5f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    EXPECT_FLOAT_EQ(s->normalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(s->length(), 2.0f);
    EXPECT_TRUE(s->isLooping());
}

TEST_F(ClipPlayback, PausedGraphStandsStillUntilEvaluatedByHand) {
    auto* clip = Clip("Far", 1.0f, false, {{0.5f, "Hit", {}}});
    AnimationState* s = player->Play(clip);
    s->SetEndEvent([this] { ++ends; });
    player->PauseGraph();
    // Two seconds of frames would carry a running state past both its event and its end.
    for (int i = 0; i < 10; ++i)
        engine->Step(0.2);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(Take().empty());
    player->Evaluate(0.0f);  // refreshes, moves nothing
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    player->Evaluate(0.6f);
    EXPECT_EQ(Take().size(), 1u);
    // 0.6 + 0.4 brings the state to its end. Evaluate works on a paused graph and fires end events
    // just as a frame does.
    player->Evaluate(0.4f);
    EXPECT_EQ(ends, 1);
    player->UnpauseGraph();
    // Frames move the state again from where Evaluate left it; the 2 s spent paused are not made
    // up.
    engine->Step(0.25);
    EXPECT_FLOAT_EQ(s->time(), 1.25f);
}

TEST_F(ClipPlayback, DisabledPlayerIsNotAdvancedByTheFrame) {
    AnimationState* s = player->Play(idle);
    player->SetEnabled(false);
    engine->Step(0.2);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // Enabling the player continues from time 0, without catching up on the frame it missed.
    player->SetEnabled(true);
    engine->Step(0.2);
    EXPECT_NEAR(s->time(), 0.2f, 1e-6f);
}

TEST_F(ClipPlayback, TimeScaleSlowsPlayback) {
    AnimationState* s = player->Play(idle);
    engine::Time::SetTimeScale(0.5f);
    // 0.2 s at scale 0.5 moves the state by 0.1 s. At scale 0 further frames add nothing.
    engine->Step(0.2);
    EXPECT_NEAR(s->time(), 0.1f, 1e-6f);
    engine::Time::SetTimeScale(0.0f);
    engine->Step(0.2);
    EXPECT_NEAR(s->time(), 0.1f, 1e-6f);
}

TEST_F(ClipPlayback, NullClipOrEmptyTransitionPlaysNothingWithAWarning) {
    testing_support::LogCapture log;
    // Each of these three calls returns null and logs one warning, so callers must check the
    // result before they use the state.
    EXPECT_EQ(player->Play(nullptr), nullptr);
    EXPECT_EQ(player->Play(AnimationTransition{}), nullptr);
    EXPECT_EQ(player->Layer(-1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

// One row of the table: the parameter given to the mixer and the child weights expected from it,
// which add up to 1.
struct MixerCase {
    float parameter;
    std::vector<float> weights;  // by threshold 0, 1, 3
};

// Takes its player and clips from the fixture above and adds the table row, read with GetParam.
class LinearMixer : public ClipPlayback, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(LinearMixer, ParameterBlendsNeighbouringChildrenLinearly) {
    AnimationTransition t;
    // Given out of order: the mixer sorts children by threshold.
    t.mixer = {
        {Clip("Run", 3.0f, true), 3.0f}, {Clip("Stand", 1.0f, true), 0.0f}, {Clip("Walk", 2.0f, true), 1.0f}};
    t.parameter = GetParam().parameter;
    // Play returns the base type; a transition with mixer entries yields a LinearMixerState, and
    // the cast gives access to its child weights.
    auto* mixer = dynamic_cast<engine::LinearMixerState*>(player->Layer(0)->Play(t));
    ASSERT_NE(mixer, nullptr);
    float expectedLength = 0.0f;
    const float lengths[] = {1.0f, 2.0f, 3.0f};
    // Index i counts children by rising threshold, so the lengths are listed as Stand 1, Walk 2,
    // Run 3. At parameter 2.5 the share of Run is (2.5 - 1) / (3 - 1) = 0.75, and the length is
    // 0.25 * 2 + 0.75 * 3 = 2.75.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mixer->ChildWeight(i), GetParam().weights[i], 1e-6f);
        expectedLength += GetParam().weights[i] * lengths[i];
    }
    EXPECT_NEAR(mixer->length(), expectedLength, 1e-5f);
    EXPECT_NEAR(t.length(), expectedLength, 1e-5f);
}

// The rows cover values on a threshold, values between two of them with gaps of 1 and 2, and
// values outside the range, where the nearest end child gets the full weight.
INSTANTIATE_TEST_SUITE_P(Thresholds, LinearMixer,
                         ::testing::Values(MixerCase{-1.0f, {1, 0, 0}}, MixerCase{0.0f, {1, 0, 0}},
                                           MixerCase{0.25f, {0.75f, 0.25f, 0}}, MixerCase{1.0f, {0, 1, 0}},
                                           MixerCase{2.5f, {0, 0.25f, 0.75f}}, MixerCase{3.0f, {0, 0, 1}},
                                           MixerCase{9.0f, {0, 0, 1}}));

TEST_F(ClipPlayback, MixerStateIsKeptPerTransitionAndFiresOnlyItsWeightedChildrensEvents) {
    AnimationTransition t;
    t.mixer = {{Clip("IdleA", 1.0f, true, {{0.5f, "HitInt", 0}}), 0.0f},
               {Clip("IdleB", 1.0f, true, {{0.5f, "HitInt", 1}}), 1.0f}};
    // The transition finds its state again: asking twice and then playing it all give the same
    // object, so a parameter set on the mixer is not lost to a new copy.
    AnimationState* state = player->Layer(0)->GetOrCreateState(t);
    EXPECT_EQ(player->Layer(0)->GetOrCreateState(t), state);
    auto* mixer = dynamic_cast<engine::LinearMixerState*>(player->Layer(0)->Play(t));
    ASSERT_EQ(mixer, state);
    // At the upper threshold the first child has weight 0, so its event at 0.5 stays silent
    // although the mixer passes that point.
    mixer->SetParameter(1.0f);
    player->Evaluate(0.6f);
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@1"}));
    mixer->SetParameter(0.5f);
    // With both children at 0.5, this call moves from 0.6 to 1.6 and passes the event point of the
    // second loop. Both fire, in the order of their thresholds.
    player->Evaluate(1.0f);
    EXPECT_EQ(Take(), (Lines{"HitInt(0)@1", "HitInt(1)@1"}));
}

}  // namespace
}  // namespace anim_test
