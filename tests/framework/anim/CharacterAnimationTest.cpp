/*
 * Drives character animation frame by frame and checks the state it leaves in the clip player. One
 * component plays actions on layer 1, remembers the transition in progress, and at the clip's end
 * either fades the layer out or holds the pose. The other runs layer 0 and swaps between an idle
 * and a move transition. Times are given in frames of 1/60 s, so frame counts are chosen around
 * clip lengths and fade times.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/LinearMixerState.h"
#include "engine/core/GameObject.h"
#include "framework/anim/CharacterAnimationBase.h"
#include "framework/anim/CharacterAnimationMovementLayer.h"
#include "framework/layers/AnimatorParam.h"
#include "support/EngineTestSupport.h"

namespace {

class CharacterAnimation : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        throwClip.name = "Throw";
        throwClip.length = 0.5f;
        waveClip.name = "Wave";
        waveClip.length = 1.0f;
        idle.name = "Idle";
        idle.loop = true;
        walk.name = "Walk";
        walk.loop = true;
        engine::GameObject* body = engine::GameObject::Create("Visitor");
        player = body->AddComponent<engine::ClipPlayer>();
        animation = body->AddComponent<CharacterAnimationBase>();
        throwTransition.clip = &throwClip;
        waveTransition.clip = &waveClip;
        Frames(1);
    }
    // Actions play on layer 1; the movement layer test looks at layer 0.
    engine::AnimationLayer* Action() { return player->Layer(1); }

    // The transitions point at these clips, and the tests compare CurrentTransition() with the
    // transitions' addresses, so both must live as long as the test.
    engine::AnimationClip throwClip, waveClip, idle, walk;
    engine::AnimationTransition throwTransition, waveTransition;
    engine::ClipPlayer* player = nullptr;
    CharacterAnimationBase* animation = nullptr;
};

TEST_F(CharacterAnimation, TheSameClipAgainStartsFromItsFirstFrame) {
    animation->Action(&throwClip);
    // 12 frames are 0.2 s, well inside the 0.5 s clip.
    Frames(12);
    engine::AnimationState* first = Action()->CurrentState();
    // Without a time clearly above zero here, the zero checked after the second call would prove
    // nothing.
    ASSERT_GT(first->time(), 0.1f);
    animation->Action(&throwClip);
    EXPECT_EQ(Action()->CurrentState()->time(), 0.0f);
}

TEST_F(CharacterAnimation, AutoEndCallsBackThenFadesOutAndForgetsTheAction) {
    int calls = 0;
    animation->Action(
        throwTransition, true, [&] { ++calls; }, 0.2f);
    EXPECT_EQ(animation->CurrentTransition(), &throwTransition);
    Frames(32);  // 0.53 s: past the clip's end
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Action()->isFading());
    // 32 + 14 frames make about 0.77 s, beyond the 0.7 s at which the clip and its fade are over.
    Frames(14);  // past 0.5 + 0.2
    EXPECT_EQ(Action()->weight(), 0.0f);
    EXPECT_EQ(animation->CurrentTransition(), nullptr) << "forgotten by the delayed reset";
}

TEST_F(CharacterAnimation, WithoutAutoEndOnlyTheCallbackRunsAndThePoseHolds) {
    int calls = 0;
    animation->Action(
        throwTransition, false, [&] { ++calls; }, 0.2f);
    // One second is twice the clip's length, so a callback repeated while the pose holds would
    // show up in the count.
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(Action()->weight(), 1.0f);
    EXPECT_EQ(animation->CurrentTransition(), &throwTransition);
}

TEST_F(CharacterAnimation, EndingAClipThatIsNoLongerCurrentChangesNothing) {
    animation->Action(throwTransition, false);
    animation->Action(waveTransition, false);
    // 20 frames are 0.33 s, so the 1 s wave clip is still playing when the stale throw transition
    // is ended.
    Frames(20);
    animation->EndClipAnimation(throwTransition);
    EXPECT_EQ(animation->CurrentTransition(), &waveTransition);
    EXPECT_FALSE(Action()->isFading());
    animation->EndClipAnimation(waveTransition);
    EXPECT_EQ(animation->CurrentTransition(), nullptr);
    EXPECT_TRUE(Action()->isFading());
}

TEST_F(CharacterAnimation, TheMovementLayerSwitchesBlendsAndChangesModesOnlyWhenTheyDiffer) {
    engine::GameObject* body = engine::GameObject::Create("Walker");
    // The object stays inactive while its transitions are filled in, so the layer begins its work
    // with both set.
    body->SetActive(false);
    auto* clips = body->AddComponent<engine::ClipPlayer>();
    auto* layer = body->AddComponent<CharacterAnimationMovementLayer>();
    // Idle sits at 0 and walk at 1 on the mixer's axis; mode 1 therefore sets the parameter to
    // 1.0, which is all walk.
    layer->idleTransition.mixer = {{&idle, 0.0f}, {&walk, 1.0f}};
    layer->moveTransition.clip = &walk;
    body->SetActive(true);
    Frames(2);
    auto* idleMixer = dynamic_cast<engine::LinearMixerState*>(clips->Layer(0)->CurrentState());
    ASSERT_NE(idleMixer, nullptr);
    layer->ChangeIdleMode(1);
    EXPECT_FLOAT_EQ(idleMixer->parameter(), 1.0f);
    Frames(10);
    const float time = idleMixer->time();
    layer->ChangeIdleMode(1);
    EXPECT_FLOAT_EQ(idleMixer->time(), time) << "the same mode does not restart the mixer";
    layer->ChangeMoveMode(2);
    // The move transition has a clip but no mixer, so asking for mode 2 is ignored and the mode
    // reads as -1.
    EXPECT_EQ(layer->CurrentMoveMode(), -1) << "a bare clip has no modes";
    layer->SetIsMoving(true);
    EXPECT_EQ(clips->Layer(0)->CurrentState()->clip(), &walk);
}

// The ids must equal the hashes the animator computes itself, otherwise a parameter set by id
// would miss the one with that name.
TEST(AnimatorParamIds, AreTheAnimatorsHashesOfTheirNames) {
    EXPECT_EQ(AnimatorParam::IsPlayZipline, engine::Animator::StringToHash("IsPlayZipline"));
    EXPECT_EQ(AnimatorParam::MoveValue, engine::Animator::StringToHash("MoveValue"));
    EXPECT_NE(AnimatorParam::Open, AnimatorParam::Close);
}

}  // namespace
