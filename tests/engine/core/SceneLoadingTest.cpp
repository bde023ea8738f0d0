/*
 * Tests scene loading frame by frame: progress, activation, the order of life-cycle hooks, what
 * survives a change of scene, and bad input. Recorder components write their label and hook name
 * to a shared journal, which the tests read back. A load moves on only as the engine is stepped,
 * so each test steps it before checking the outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTestSupport.h"
#include "support/RecorderComponent.h"

namespace {

using testing_support::Recorder;

class SceneLoading : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The journal is shared by the whole program, so entries from an earlier test would
        // otherwise spoil the order checks.
        Recorder::Journal().clear();
        // Tests load by position in this list: first is 0, second is 1, broken is 2.
        assets.Write("scenes/build.json", R"({"scenes": ["first", "second", "broken"]})");
        assets.Write("scenes/first.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Recorder", "fields": {"label": "keeper"}}]},
            {"name": "Local", "components": [{"type": "Recorder", "fields": {"label": "local"}}]}]})");
        assets.Write("scenes/second.json", R"({"objects": [
            {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}]},
            {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}]})");
        // Cut off on purpose, so it cannot be parsed.
        assets.Write("scenes/broken.json", R"({"objects": [{"name": "Half")");
        Start();
    }
    // Steps until the load is done, for at most 10 frames, so a stuck load fails rather than
    // hangs. The ASSERT leaves just this helper; the calling test carries on.
    void LoadNow(int index) {
        auto op = engine->scenes().LoadSceneAsync(index);
        for (int i = 0; i < 10 && !op->isDone(); ++i)
            engine->Step(1.0 / 60.0);
        ASSERT_TRUE(op->isDone());
    }
};

TEST_F(SceneLoading, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = engine->scenes().LoadSceneAsync(0);
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    float last = 0.0f;
    // Far more frames than a load needs here, so the 0.9 below is a real hold and not a load still
    // under way.
    for (int i = 0; i < 20; ++i) {
        engine->Step(1.0 / 60.0);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // Until activation is allowed, none of the scene's objects can be found.
    EXPECT_EQ(engine::GameObject::Find("Keeper"), nullptr);

    op->SetAllowSceneActivation(true);
    engine->Step(1.0 / 60.0);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine->scenes().activeScene().name, "first");
    EXPECT_EQ(engine->scenes().activeScene().buildIndex, 0);
    EXPECT_NE(engine::GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneLoading, SceneObjectsAwakenInFileOrderBeforeAnyStart) {
    LoadNow(1);
    const auto& j = Recorder::Journal();
    // Guards the iterator arithmetic below, which would run past the end of a shorter journal.
    ASSERT_GE(j.size(), 6u);
    // Awake and OnEnable run as a pair for each object, and Start waits until both objects have
    // had theirs.
    EXPECT_EQ(
        std::vector<std::string>(j.begin(), j.begin() + 6),
        (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST_F(SceneLoading, SingleLoadReplacesAllButPersistentObjects) {
    std::vector<std::string> loaded;
    engine->scenes().AddSceneLoadedListener([&](const engine::Scene& s) { loaded.push_back(s.name); });
    LoadNow(0);
    engine::GameObject* keeper = engine::GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    engine::Object::DontDestroyOnLoad(keeper);
    // Handles are taken before the second load, because a raw pointer to Local could not be tested
    // once it is destroyed.
    engine::Handle<engine::GameObject> local(engine::GameObject::Find("Local"));
    engine::Handle<engine::GameObject> kept(keeper);
    // Leaves just what the second load causes, so the OnDestroy checks below are about that change
    // alone.
    Recorder::Journal().clear();

    LoadNow(1);
    EXPECT_FALSE(local);
    EXPECT_TRUE(kept);
    EXPECT_NE(engine::GameObject::Find("A"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"first", "second"}));
    const auto& j = Recorder::Journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "local.OnDestroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "keeper.OnDestroy"), j.end());
}

// A scene that cannot be parsed still completes its load and becomes active, so the caller is not
// left waiting; the log tells what went wrong.
TEST_F(SceneLoading, BrokenSceneFileIsReportedAndLoadsEmpty) {
    testing_support::LogCapture log;
    LoadNow(2);
    EXPECT_TRUE(log.Contains("broken.json: malformed JSON"));
    EXPECT_EQ(engine->scenes().activeScene().name, "broken");
}

// An index outside the list still returns an operation, but it does not complete. Code that waits
// for it needs its own way out.
TEST_F(SceneLoading, UnknownBuildIndexIsRefused) {
    testing_support::LogCapture log;
    auto op = engine->scenes().LoadSceneAsync(7);
    Frames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(log.Contains("scene 7 is not in the build settings"));
}

}  // namespace
