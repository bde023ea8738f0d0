/*
 * Drives the player's animation module over animated hands and checks what comes out: animator
 * parameters and states, callbacks, layer weights and constraint weights. Most tests start an
 * action, step frames of 1/60 s to just before a moment of interest, check, then step just past
 * it. Throws and punches report through callbacks fired by clip events, with a time limit as
 * fallback when a clip lacks its event. The last two tests build their own rigs to cover the carry
 * holds and the skateboard foot targets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/Rig.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/TypeRegistry.h"
#include "framework/anim/TwoBoneIKConstraintController.h"
#include "framework/anim/TwoBoneIKConstraintGroupController.h"
#include "framework/layers/AnimatorParam.h"
#include "framework/utils/FollowTransform.h"
#include "player/PlayerHandsFixture.h"

namespace {

class PlayerAnimation : public PlayerHandsFixture {
protected:
    // During a transition the state being entered is reported as the next one, so both are
    // checked. Without that, a look two frames after a trigger could miss it.
    bool HandsIn(const std::string& state) const {
        return handsAnimator->GetCurrentAnimatorStateInfo(0).IsName(state) ||
               handsAnimator->GetNextAnimatorStateInfo(0).IsName(state);
    }
};

TEST_F(PlayerAnimation, EachCarryTypePullsItsPickTriggerAndOnlyTwoHandsPickAtOnce) {
    struct Case {
        CarryType type;
        const char* state;
        bool pickedAtOnce;
    };
    // Gun, fire extinguisher and boxing glove share the loose pick state, yet HandPickIndex still
    // carries their own enum value. For two hands the pick completes inside PickItem; the others
    // wait for the clip.
    const std::vector<Case> cases = {
        {CarryType::RightHandLoose, "PickLoose", false},   {CarryType::TwoHand, "PickTwoHand", true},
        {CarryType::RightHandTight, "PickTight", false},   {CarryType::Gun, "PickLoose", false},
        {CarryType::FireExtinguisher, "PickLoose", false}, {CarryType::BoxingGlove, "PickLoose", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The fake is shared by all cases, so its count starts again for each.
        interaction->picks = 0;
        animation->PickItem(c.type);
        EXPECT_EQ(handsAnimator->GetInteger(AnimatorParam::HandPickIndex), static_cast<int>(c.type));
        EXPECT_EQ(interaction->picks, c.pickedAtOnce ? 1 : 0);
        Frames(2);
        EXPECT_TRUE(HandsIn(c.state));
        Frames(60);  // the pick clip plays out: a waiting pick completes at its event, once
        // One for every type: the two-handed pick, already done at once, must not be counted again
        // while its clip plays.
        EXPECT_EQ(interaction->picks, 1);
        // Back in Idle, the hands are ready for the next case's trigger.
        EXPECT_TRUE(HandsIn("Idle"));
    }
}

TEST_F(PlayerAnimation, HandClipEventsReachTheInteractionModule) {
    int drinks = 0, ready = 0, done = 0;
    interaction->completeDrink.AddListener(this, [&] { ++drinks; });
    interaction->readyGetLiquid.AddListener(this, [&] { ++ready; });
    interaction->doneGetLiquid.AddListener(this, [&] { ++done; });
    // The handlers are called by name through the type registry, without playing a clip, so this
    // checks the names and their routing. ReadyGetLiquid is listed twice, hence the expected 2.
    for (const char* method : {"CompleteDrink", "ReadyGetLiquid", "DoneGetLiquid", "ReadyGetLiquid"})
        engine::TypeRegistry::Instance().Invoke(*listener, method, engine::MethodArg{});
    EXPECT_EQ(drinks, 1);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(PlayerAnimation, ReleaseAndRideAndBodyParametersGoToTheirAnimators) {
    // Set by hand first, so that ReleaseRide has something to clear.
    handsAnimator->SetBool(AnimatorParam::IsRiding, true);
    animation->ReleaseRide();
    EXPECT_FALSE(handsAnimator->GetBool(AnimatorParam::IsRiding));
    animation->ReleaseItem();
    Frames(2);
    EXPECT_TRUE(HandsIn("Release"));
    fullBody->SetActive(true);
    animation->TogglePlayZipline(true);
    EXPECT_TRUE(bodyAnimator->GetBool(AnimatorParam::IsPlayZipline));
    animation->SetTppAnimationMode(PlayerTppAnimationMode::Skateboarding);
    // The mode is an enum, but the body animator takes it as a float; skateboarding is 1.
    EXPECT_EQ(bodyAnimator->GetFloat(AnimatorParam::MoveMode), 1.0f);
}

TEST_F(PlayerAnimation, TheThrowHappensAtTheClipsEventOnce) {
    int thrown = 0;
    animation->Throw([&] { ++thrown; });
    EXPECT_FLOAT_EQ(animation->ThrowDuration(), 0.6f);
    Frames(12);  // 0.2 s: before the event at 0.24 s
    EXPECT_EQ(thrown, 0);
    // Sixteen frames in all, about 0.267 s, so just past the event.
    Frames(4);
    EXPECT_EQ(thrown, 1);
    // Runs well beyond the 0.6 s duration, so a second call from the clip's end would show up
    // here.
    Frames(60);
    EXPECT_EQ(thrown, 1);
    EXPECT_FALSE(animation->IsThrowPending());
}

// A throw cut short before its event must still let go, or the hands stay busy for good.
TEST_F(PlayerAnimation, AThrowCutShortStillHappensOnce) {
    struct Case {
        const char* name;
        std::function<void()> interrupt;
    };
    // Each way of cutting in takes the hands from the running throw. The new throw has an empty
    // callback, so the count still measures only the first one.
    const std::vector<Case> cases = {
        {"punch", [this] { animation->SimplePunch({}); }},
        {"inspect", [this] { animation->StartInspect(); }},
        {"stop", [this] { handsAction->StopAction(); }},
        {"another throw", [this] { animation->Throw({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int thrown = 0;
        animation->Throw([&] { ++thrown; });
        // 0.1 s, well before the event at 0.24 s, so the throw is still pending when the
        // interruption comes.
        Frames(6);
        c.interrupt();
        Frames(1);
        EXPECT_EQ(thrown, 1);
        // 1.5 s is enough for the second throw of the last case to finish too, so nothing may be
        // pending afterwards in any case.
        Frames(90);
        EXPECT_EQ(thrown, 1);
        EXPECT_FALSE(animation->IsThrowPending());
        // Needed after the inspect case, since an inspection holds until stopped; the frames that
        // follow let the hands settle before the next case.
        animation->StopInspect();
        Frames(90);
    }
}

TEST_F(PlayerAnimation, AThrowClipWithoutItsEventLetsGoAfterTheClipsLength) {
    // A clip with a length but no events, so the callback can only come from the time limit. At
    // 0.5 s that falls between frame 28 (0.467 s) and frame 32 (0.533 s).
    engine::AnimationClip silent;
    silent.name = "SilentThrow";
    silent.length = 0.5f;
    animation->throwAnim = &silent;
    int thrown = 0;
    animation->Throw([&] { ++thrown; });
    Frames(28);  // 0.47 s
    EXPECT_EQ(thrown, 0);
    Frames(4);
    EXPECT_EQ(thrown, 1);
}

TEST_F(PlayerAnimation, ASecondPunchIsIgnoredUntilAQuarterSecondAfterTheHit) {
    int hits = 0;
    animation->SimplePunch([&] { ++hits; });
    ASSERT_TRUE(animation->IsPunching());
    // Kept to prove that the ignored punch neither restarts nor replaces the running clip.
    const engine::AnimationState* first = handsAction->ActionLayer()->CurrentState();
    Frames(6);
    // Adds 100 so that a wrongly accepted punch stands out from a first one that hit twice.
    animation->SimplePunch([&] { hits += 100; });
    EXPECT_EQ(handsAction->ActionLayer()->CurrentState(), first);
    Frames(8);  // 0.23 s: past either punch clip's hit
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(animation->IsPunching());
    Frames(12);  // 0.2 s after the hit
    EXPECT_TRUE(animation->IsPunching());
    // 32 frames in all, 0.533 s: the quarter second after the hit has run out, so the next punch
    // is accepted.
    Frames(6);
    EXPECT_FALSE(animation->IsPunching());
    animation->SimplePunch([&] { ++hits; });
    EXPECT_TRUE(animation->IsPunching());
}

TEST_F(PlayerAnimation, APunchThatNeverHitsIsReleasedASecondAfterItsStart) {
    engine::AnimationClip silent;
    silent.name = "SilentPunch";
    // Twice the one-second limit, so a release at 62 frames (1.03 s) must come from the limit and
    // not from the clip's end.
    silent.length = 2.0f;
    // With a single entry, whichever way a punch is chosen, it gets the silent clip.
    animation->punchAnims = {&silent};
    animation->SimplePunch({});
    Frames(57);  // 0.95 s
    EXPECT_TRUE(animation->IsPunching());
    Frames(5);
    EXPECT_FALSE(animation->IsPunching());
}

TEST_F(PlayerAnimation, InspectHoldsUntilStopped) {
    animation->StartInspect();
    Frames(120);  // longer than the clip
    engine::AnimationLayer* layer = handsAction->ActionLayer();
    EXPECT_EQ(layer->CurrentState()->clip(), animation->inspectAnim);
    // Still at full weight after 2 s: the layer does not fade out when the clip ends.
    EXPECT_GT(layer->weight(), 0.99f);
    animation->StopInspect();
    // A third of a second, enough for the layer to fade out.
    Frames(20);
    EXPECT_LT(layer->weight(), 0.01f);
}

}  // namespace

namespace {

TEST_F(PlayerAnimation, CarryHoldsSwitchByCarryTypeAndAllLetGoOnARideRelease) {
    engine::GameObject* rigObject = engine::GameObject::Create("Carry Rig");
    auto* right = rigObject->AddComponent<engine::TwoBoneIKConstraint>();
    auto* left = rigObject->AddComponent<engine::TwoBoneIKConstraint>();
    auto* both = rigObject->AddComponent<engine::TwoBoneIKConstraint>();
    auto* loose = rigObject->AddComponent<TwoBoneIKConstraintController>();
    loose->constraint = right;
    auto* twoHand = rigObject->AddComponent<TwoBoneIKConstraintGroupController>();
    // The group drives two constraints at once, while the loose hold drives one, so the map is
    // tested with both kinds of controller.
    twoHand->constraints = {left, both};
    animation->carryItemIKMap.Set(CarryType::RightHandLoose, loose);
    animation->carryItemIKMap.Set(CarryType::TwoHand, twoHand);
    // The weights are checked only after a frame has run, here and after the calls below.
    Frames(1);
    EXPECT_EQ(right->weight, 0.0f) << "held off until asked";

    animation->TryEnableCarryIK(CarryType::TwoHand);
    animation->TryEnableCarryIK(CarryType::Gun);  // unmapped: nothing
    Frames(1);
    // The two-hand hold must leave the loose hold's constraint alone, and the unmapped gun must
    // not switch the two-hand hold off.
    EXPECT_EQ(right->weight, 0.0f);
    EXPECT_EQ(left->weight, 1.0f);
    EXPECT_EQ(both->weight, 1.0f);

    animation->TryEnableCarryIK(CarryType::RightHandLoose);
    // Called with no frame after the enable, so the release has to win over a hold that was only
    // just requested.
    animation->ReleaseRide();
    Frames(1);
    EXPECT_EQ(right->weight, 0.0f);
    EXPECT_EQ(left->weight, 0.0f);
    EXPECT_EQ(both->weight, 0.0f);
}

}  // namespace

namespace {

TEST_F(PlayerAnimation, FootTargetsLetGoOfTheBoardAndReturnUnderTheBody) {
    engine::GameObject* rigObject = engine::GameObject::Create("Skate Rig");
    rigObject->transform()->SetParent(root->transform(), false);
    auto* skateRig = rigObject->AddComponent<engine::Rig>();
    auto* leftFoot = rigObject->AddComponent<engine::TwoBoneIKConstraint>();
    auto* rightFoot = rigObject->AddComponent<engine::TwoBoneIKConstraint>();
    engine::GameObject* left = engine::GameObject::Create("Left Foot Target");
    left->transform()->SetParent(root->transform(), false);
    // Set before Init, because these are the places the feet must come back to after the reset.
    left->transform()->SetLocalPosition({-0.1f, 0.0f, 0.0f});
    engine::GameObject* right = engine::GameObject::Create("Right Foot Target");
    right->transform()->SetParent(root->transform(), false);
    right->transform()->SetLocalPosition({0.1f, 0.0f, 0.0f});
    animation->SkateboardRig = skateRig;
    animation->LeftFootTwoBoneConstraint = leftFoot;
    animation->RightFootTwoBoneConstraint = rightFoot;
    animation->LeftFootIkTarget = left->AddComponent<FollowTransform>();
    animation->RightFootIkTarget = right->AddComponent<FollowTransform>();
    animation->Init(player);  // as the player wires it, with the feet targets in place

    engine::Transform* board = engine::GameObject::Create("Board")->transform();
    // Far from the body and turned by 45 degrees, so both a position and a rotation left over from
    // the board would be noticed.
    board->SetPositionAndRotation({3.0f, 0.2f, 1.0f}, engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    for (FollowTransform* foot : {animation->LeftFootIkTarget.get(), animation->RightFootIkTarget.get()}) {
        foot->followRotation = true;
        foot->SetTarget(board);
    }
    // One call has to reach three weights: the rig's and those of both foot constraints.
    animation->SetFootsIKWeight(0.7f);
    Frames(2);
    EXPECT_EQ(skateRig->weight, 0.7f);
    EXPECT_EQ(leftFoot->weight, 0.7f);
    EXPECT_EQ(rightFoot->weight, 0.7f);
    EXPECT_NEAR(left->transform()->position().x, 3.0f, 1e-4f);

    animation->ResetIKTargets();
    Frames(2);
    EXPECT_NEAR(left->transform()->localPosition().x, -0.1f, 1e-5f);
    EXPECT_NEAR(right->transform()->localPosition().x, 0.1f, 1e-5f);
    // The targets started unrotated, so the board's 45 degrees must be gone as well as its
    // position.
    EXPECT_LT(engine::Quaternion::Angle(right->transform()->localRotation(), engine::Quaternion::identity()),
              0.01f);
}

}  // namespace
