/*
 * Drives the Animator as a state machine built from a JSON controller, and checks which state it
 * is in after parameters are set and time moves. Parameter setters only store values; a transition
 * is taken when the animator next updates, through an engine step or a direct Update call, while
 * Play acts at once. Step sizes such as 0.125 are exact in binary, so tests can demand that an
 * exit time or a blend end falls on a given frame. Clip events come back through Take(), which
 * returns the recorded lines and empties the record. The remaining tests cover the name hash,
 * warnings for bad names, and controllers that are faulty or come from scene data.
 */
#include <gtest/gtest.h>

#include <set>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneSerializer.h"

using engine::Animator;

namespace anim_test {
namespace {

// Idle (loop) -> Pick on trigger "Pick"; Pick -> Idle at exit time 1 with a 0.25 s blend;
// Any -> Fall while bool "Falling"; Idle <-> Walk on float "MoveValue".
const char* kController = R"({
  "parameters": [
    {"name": "Pick", "type": "Trigger"},
    {"name": "Falling", "type": "Bool"},
    {"name": "MoveValue", "type": "Float", "defaultFloat": 0.0},
    {"name": "IdleIndex", "type": "Int", "defaultInt": 2}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "clip": "Idle"},
       {"name": "Walk", "clip": "Walk", "speed": 2},
       {"name": "Pick", "clip": "Pick"},
       {"name": "Fall", "clip": "Idle", "loop": false}
     ],
     "transitions": [
       {"from": "Any", "to": "Fall", "conditions": [{"mode": "If", "parameter": "Falling"}], "duration": 0},
       {"from": "Idle", "to": "Pick", "conditions": [{"mode": "If", "parameter": "Pick"}], "duration": 0},
       {"from": "Pick", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.25},
       {"from": "Idle", "to": "Walk", "conditions": [{"mode": "Greater", "parameter": "MoveValue", "threshold": 0.1}], "duration": 0},
       {"from": "Walk", "to": "Idle", "conditions": [{"mode": "Less", "parameter": "MoveValue", "threshold": 0.1}], "duration": 0}
     ]},
    {"name": "Hands", "weight": 0, "states": [{"name": "Wave", "clip": "Wave"}]}
  ]
})";

// Gives each test a fresh animator on the controller above. The clip lengths are the base of the
// numbers in the tests: Idle lasts 2 s, and Walk, Pick and Wave last 1 s each, with an event
// halfway through Pick and Wave.
class AnimatorFixture : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override {
        assets.Write("anim/clips/Idle.json", R"({"length": 2, "loop": true})");
        assets.Write("anim/clips/Walk.json", R"({"length": 1, "loop": true})");
        assets.Write(
            "anim/clips/Pick.json",
            R"({"length": 1, "events": [{"normalizedTime": 0.5, "method": "HitString", "argument": "pick"}]})");
        assets.Write("anim/clips/Wave.json",
                     R"({"length": 1, "loop": true, "events": [{"normalizedTime": 0.5, "method": "Hit"}]})");
        assets.Write("anim/controllers/Npc.json", kController);
        StartEngine();
        animator = Character()->AddComponent<Animator>();
        animator->SetController(assetsService().Controller("Npc"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // controller without checking it again.
        ASSERT_NE(animator->controller, nullptr);
    }
    // During a blend the current state is still the one being left; the target is read through
    // GetNextAnimatorStateInfo until the blend ends.
    bool In(const std::string& state, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateWithDefaultParameters) {
    // No step has run: setting the controller is enough to enter the default state and fill in the
    // parameter defaults.
    EXPECT_TRUE(In("Idle"));
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);  // from the clip
    EXPECT_EQ(animator->GetInteger("IdleIndex"), 2);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Hands"), 1);
}

TEST_F(AnimatorFixture, TriggerTakesItsTransitionOnceAndIsUsedUp) {
    animator->SetTrigger("Pick");
    // This frame is spent on taking the transition, and Pick starts at time 0. The four frames
    // that follow bring it to 4 * 0.125 = 0.5, so its event carries frame number 6: one at the
    // start, plus five steps.
    engine->Step(0.1);
    EXPECT_TRUE(In("Pick"));
    // Pick's clip event fires at 0.5; then its exit time leads back to Idle with a blend.
    Frames(4, 0.125);
    EXPECT_EQ(Take(), (Lines{"HitString(pick)@6"}));
    // Pick goes from 0.5 to 1.0, its exit time, and the 0.25 s blend begins on that last frame.
    // The two frames after it complete the blend.
    Frames(4, 0.125);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    Frames(2, 0.125);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Idle"));
    // The trigger was consumed: Idle stays.
    Frames(4, 0.125);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorFixture, ExitTimeTransitionWaitsForTheExitTime) {
    // Play enters Pick without using up a frame, so seven frames give 7 * 0.125 = 0.875 and the
    // eighth lands exactly on 1.
    animator->Play("Pick");
    Frames(7, 0.125);  // normalised 0.875
    EXPECT_TRUE(In("Pick"));
    EXPECT_FALSE(animator->IsInTransition(0));
    engine->Step(0.125);  // reaches 1
    EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimatorFixture, BoolFromAnyStateAndFloatConditionsByNameAndHash) {
    // The hash and the name address the same parameter. 0.5 is above the 0.1 threshold, so the
    // next step leads to Walk.
    animator->SetFloat(Animator::StringToHash("MoveValue"), 0.5f);
    engine->Step(0.1);
    EXPECT_TRUE(In("Walk"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 2.0f);
    // The reported length takes the state's speed into account: a 1 s clip at speed 2 lasts 0.5 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    animator->SetBool("Falling", true);
    engine->Step(0.1);
    EXPECT_TRUE(In("Fall"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);  // the state's own flag
    engine->Step(0.1);
    EXPECT_TRUE(In("Fall"));  // no transition from any state into the state it is in
}

TEST_F(AnimatorFixture, UpdateZeroTakesTransitionsAndMovesNoTime) {
    // A disabled animator is skipped by the engine's frames but still obeys direct Update calls,
    // so this test alone decides when time moves.
    animator->SetEnabled(false);
    animator->SetTrigger("Pick");
    animator->Update(0.0f);
    EXPECT_TRUE(In("Pick"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    engine->Step(0.2);  // disabled: the frame leaves it alone
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Pick moves from 0 to 0.5 s of its 1 s and reaches its event. The frame number is 2 because
    // of the single engine step above; Update does not raise it.
    animator->Update(0.5f);
    EXPECT_EQ(Take(), (Lines{"HitString(pick)@2"}));
}

TEST_F(AnimatorFixture, SpeedScalesTimeAndRebindReturnsToDefaults) {
    animator->speed = 0.5f;
    animator->SetInteger("IdleIndex", 5);
    engine->Step(0.2);
    // 0.2 s at speed 0.5 is 0.1 s of play, which is 0.05 of the 2 s clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-6f);
    animator->Play("Walk");
    // Rebind undoes both the change of state and the integer 5 set above, which goes back to the
    // controller's default of 2.
    animator->Rebind();
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(animator->GetInteger("IdleIndex"), 2);
}

TEST_F(AnimatorFixture, CrossFadeBlendsOverItsDurationInSeconds) {
    animator->SetFloat("MoveValue", 1.0f);  // so Walk does not lead straight back
    // The 0.5 is in seconds, not a share of the 2 s Idle clip, so four frames of 0.125 finish it.
    // MoveValue also meets the condition of the instant Idle to Walk transition, yet that does not
    // cut the running fade short: Idle stays current for three frames.
    animator->CrossFade("Walk", 0.5f);
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(3, 0.125);
    EXPECT_TRUE(In("Idle"));
    engine->Step(0.125);
    EXPECT_TRUE(In("Walk"));
    EXPECT_FALSE(animator->IsInTransition(0));
    // The last argument is a normalised start time, and it can be read back without a step.
    animator->Play("Idle", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorFixture, LayerWeightGatesItsEvents) {
    animator->Play("Wave", 1);
    // Eight frames are 1 s, one full pass of Wave, so its event time is crossed once in each of
    // the two runs. Only the run with a layer weight above 0 records it.
    Frames(8, 0.125);
    EXPECT_TRUE(Take().empty());  // the hands layer starts at weight 0
    animator->SetLayerWeight(1, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    Frames(8, 0.125);
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(AnimatorFixture, UnknownOrMistypedNamesWarnOnceAndChangeNothing) {
    testing_support::LogCapture log;
    // Three different mistakes are made three times each: an unknown parameter, a float written to
    // a bool, and an unknown state. Each is reported on its first occurrence only, hence three
    // warnings.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Nope", true);
        animator->SetFloat("Falling", 1.0f);  // a bool
        animator->Play("Nowhere");
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_FALSE(animator->GetBool("Falling"));
    EXPECT_TRUE(In("Idle"));
}

TEST(AnimatorHash, IsStableAndDistinctForTheGamesParameterNames) {
    // Fixed values: saved data and data files may carry them.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    // Both fixed values are above the largest int, so the casts give negative numbers; this one is
    // -468965076. Code that uses hashes must not take a negative value for an error.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    // One side is built at run time, so equality shows that the hash depends on the characters and
    // not on where the string is stored.
    EXPECT_EQ(Animator::StringToHash("IsMoving"), Animator::StringToHash(std::string("Is") + "Moving"));
    const char* names[] = {"IsMoving",
                           "IsRiding",
                           "IsPlayZipline",
                           "PickRightHand",
                           "PickRightHandLoose",
                           "PickRightHandTight",
                           "HandPickIndex",
                           "PickTwoHand",
                           "Release",
                           "Appear",
                           "IdleIndex",
                           "Hit",
                           "MoveValue",
                           "Running",
                           "Shiny",
                           "Jump",
                           "IdleMode",
                           "MoveMode",
                           "Open",
                           "Close"};
    std::set<int> hashes;
    for (const char* n : names)
        hashes.insert(Animator::StringToHash(n));
    // Two names with the same hash would leave fewer than 20 entries. Setters that take a hash
    // could not tell such parameters apart, so a new name in the list must raise this count too.
    EXPECT_EQ(hashes.size(), 20u);
}

TEST_F(AnimatorFixture, ControllerFromSceneDataAndBadTransitionsReported) {
    testing_support::LogCapture log;
    // Each transition fails for its own reason: the target state does not exist, Greater is used
    // on a bool, and the last has neither a condition nor an exit time. All three are dropped with
    // one warning each, while the controller and its layer still load.
    assets.Write("anim/controllers/Broken.json", R"({
      "parameters": [{"name": "Go", "type": "Bool"}],
      "layers": [{"states": [{"name": "A", "clip": "Idle"}],
                  "transitions": [{"from": "A", "to": "Missing", "conditions": [{"mode": "If", "parameter": "Go"}]},
                                  {"from": "A", "to": "A", "conditions": [{"mode": "Greater", "parameter": "Go"}]},
                                  {"from": "A", "to": "A"}]}]})");
    const engine::AnimatorController* broken = assetsService().Controller("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->layers[0].transitions.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("controllers/Broken.json"));

    // The controller is given by name and resolves to the file written in SetUp. The loaded
    // animator is already in its default state before a step has run.
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Stone",
        "components": [{"type": "Animator", "id": 2, "fields": {"controller": "Npc", "applyRootMotion": true}}]}]})");
    auto roots = engine::SceneSerializer::Load(scene, "test scene", engine->scenes().activeScene().id);
    ASSERT_EQ(roots.size(), 1u);
    auto* loaded = roots[0]->GetComponent<Animator>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->applyRootMotion);
    EXPECT_TRUE(loaded->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
}  // namespace anim_test
