/*
 * Steps a timeline director frame by frame and checks which signals fire, in which frame, and
 * where the playback time ends up. The fixture writes a two-second looping timeline, starts the
 * engine and puts a director on a character whose probe logs calls as method(argument)@frame.
 * Take() hands over the lines logged since the previous Take(), so each expectation covers only
 * the frames in between. Most steps are 0.125 s, which binary floating point holds exactly, so
 * times can be compared without drift.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/TypeRegistration.h"

using engine::DirectorWrapMode;
using engine::PlayableDirector;

namespace anim_test {
namespace {

// Jumps the director back to a loop start on its signal while it may not go on, as an intro does.
class LoopBack : public engine::MonoBehaviour {
public:
    double loopStart = 1.0;
    bool canContinue = false;
    int continued = 0;
    void OnLoopSignal() {
        // Needs a PlayableDirector on the same object, since the result is used unchecked.
        auto* director = GetComponent<PlayableDirector>();
        if (canContinue) {
            ++continued;
            return;
        }
        // Runs inside the director's own signal call, so the time changes while a step is still
        // being played.
        director->SetTime(loopStart);
        director->Evaluate();
        director->Play();
    }
};

// Signals find their method by name, so OnLoopSignal must be registered before a timeline can call
// it.
const engine::TypeRegistration<LoopBack> loopBackRegistration("TestLoopBack", [](auto& t) {
    t.Method("OnLoopSignal", &LoopBack::OnLoopSignal);
});

class Director : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override {
        // The later signal is listed first on purpose: the tests expect calls in time order, not
        // in file order.
        assets.Write("anim/timelines/Intro.json", R"({"duration": 2, "wrapMode": "Loop", "signals": [
            {"time": 1.5, "method": "HitInt", "argument": 2}, {"time": 0.5, "method": "HitInt", "argument": 1}]})");
        StartEngine();
        go = Character("Cutscene");
        director = go->AddComponent<PlayableDirector>();
        director->playableAsset = assetsService().Timeline("Intro");
        ASSERT_NE(director->playableAsset, nullptr);
        // The component was added before it had a timeline, so the graph is built again now that
        // the asset is set.
        director->RebuildGraph();
    }
    engine::GameObject* go = nullptr;
    PlayableDirector* director = nullptr;
};

TEST_F(Director, SignalCallsItsMethodAtItsTimeAndAgainOnEachLoop) {
    EXPECT_EQ(director->wrapMode(), DirectorWrapMode::Loop);
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);
    director->Play();
    Frames(3, 0.125);
    EXPECT_TRUE(Take().empty());
    // The first step after SetUp is frame 2, so the fourth one, which reaches 0.5, is frame 5.
    engine->Step(0.125);  // 0.5
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@5"}));
    Frames(12, 0.125);  // 2.0: wrapped to 0
    EXPECT_EQ(Take(), (Lines{"HitInt(2)@13"}));
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    // Four more steps reach 0.5 of the second loop, 20 steps after Play, hence frame 21.
    Frames(4, 0.125);
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@21"}));
}

TEST_F(Director, LargeStepPassesEverySignalOfEveryLoopInOrder) {
    director->Play();
    // Raises the limit on a single frame's delta so that the 4.75 s step arrives whole.
    engine::Time::SetMaximumDeltaTime(10.0f);
    engine->Step(4.75);  // 0.5, 1.5, 2.5, 3.5, 4.5
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@2", "HitInt(2)@2", "HitInt(1)@2", "HitInt(2)@2", "HitInt(1)@2"}));
    // Two full loops of 2 s are taken off: 4.75 - 4 = 0.75.
    EXPECT_NEAR(director->time(), 0.75, 1e-9);
}

TEST_F(Director, HoldClampsAtTheEndAndNoneStopsAndRewinds) {
    director->SetWrapMode(DirectorWrapMode::Hold);
    director->Play();
    // 20 steps make 2.5 s, half a second past the end; under Hold the director still counts as
    // playing there.
    Frames(20, 0.125);
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_EQ(Take().size(), 2u);

    director->SetTime(0.0);
    director->SetWrapMode(DirectorWrapMode::None);
    Frames(20, 0.125);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(Director, SetTimePauseAndStopFireNothing) {
    director->Play();
    // Jumps over both signals; neither is made up for in the step that follows, which only moves
    // the time to 1.875.
    director->SetTime(1.75);
    engine->Step(0.125);
    EXPECT_TRUE(Take().empty());
    director->Pause();
    Frames(10, 0.125);
    EXPECT_DOUBLE_EQ(director->time(), 1.875);
    EXPECT_TRUE(Take().empty());
    director->Stop();
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_FALSE(director->isPlaying());
}

TEST_F(Director, SignalThatMovesTheTimeTakesOverThePlayback) {
    engine::TimelineAsset intro;
    intro.name = "Loop section";
    intro.duration = 4.0;
    intro.signals = {{3.0, "OnLoopSignal", {}, ""}, {3.5, "HitInt", 9, ""}};
    director->playableAsset = assetsService().Add(intro);
    director->SetWrapMode(DirectorWrapMode::Hold);
    auto* loop = go->AddComponent<LoopBack>();
    director->SetTime(0.0);
    director->Play();
    engine::Time::SetMaximumDeltaTime(10.0f);
    // The 0.75 s left of the step after the signal is dropped, so the time stays at 1 instead of
    // moving on to 1.75.
    engine->Step(3.75);  // the signal at 3 jumps back to 1; 3.5 is never reached
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    EXPECT_TRUE(Take().empty());
    Frames(16, 0.125);  // back at 3: loops again
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    loop->canContinue = true;
    // 3 s from 1 lead to the end at 4: the signal at 3 now only counts, and the one at 3.5 fires
    // for the first time.
    Frames(24, 0.125);
    EXPECT_EQ(loop->continued, 1);
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_DOUBLE_EQ(director->time(), 4.0);
}

TEST_F(Director, SignalToABoundReceiverAndMissingBindingReportedOnce) {
    testing_support::LogCapture log;
    engine::TimelineAsset t;
    t.name = "Bound";
    t.duration = 1.0;
    // The last field names the binding that receives the call; an empty one, as in the test above,
    // goes to the director's own object.
    t.signals = {{0.25, "Hit", {}, "Target"}, {0.5, "Hit", {}, "Nobody"}};
    director->playableAsset = assetsService().Add(t);
    engine::GameObject* target = Character("Target");
    director->bindings["Target"] = target;
    director->SetTime(0.0);
    director->Play();
    Frames(8, 0.125);
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Nobody"));
}

TEST_F(Director, PlaysOnAwakeFromSceneDataAndWarnsWithoutATimeline) {
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Intro",
        "components": [{"type": "EventProbe", "id": 2},
                       {"type": "PlayableDirector", "id": 3, "fields": {"playableAsset": "Intro"}}]}]})");
    auto roots = engine::SceneSerializer::Load(scene, "test scene", engine->scenes().activeScene().id);
    ASSERT_EQ(roots.size(), 1u);
    auto* fromData = roots[0]->GetComponent<PlayableDirector>();
    ASSERT_NE(fromData, nullptr);
    // Nothing called Play() here; loading the component with its timeline was enough.
    EXPECT_TRUE(fromData->isPlaying());
    Frames(4, 0.125);
    // The fixture's own director was never played, so the only line comes from the loaded object's
    // probe.
    EXPECT_EQ(Take(), (Lines{"HitInt(1)@5"}));

    // Capturing starts before the component is added, so the single warning is the total for
    // adding and playing it.
    testing_support::LogCapture log;
    auto* empty = Character("Other")->AddComponent<PlayableDirector>();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace anim_test
