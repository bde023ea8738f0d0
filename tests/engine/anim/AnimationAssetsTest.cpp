/*
 * Checks how JSON text becomes engine objects: clips with their events, transitions held in scene
 * fields, and avatar masks. The tests write text into the fixture's asset store, ask the engine
 * for the object by name and compare it with what was written; some then hand the result to a
 * ClipPlayer to see it used. The engine is started before each test, and the scene test relies on
 * ActionHolder being registered under the type name its JSON uses. Faulty input is judged both by
 * the value that comes back and by the number of log messages captured.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationTransition.h"
#include "engine/anim/AvatarMask.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/TypeRegistration.h"

namespace anim_test {
namespace {

// A game-side component holding transitions as scene fields.
class ActionHolder : public engine::MonoBehaviour {
public:
    engine::AnimationTransition action;
    std::vector<engine::AnimationTransition> faces;
};

// The name must equal the "type" in the scene JSON further down, and the two field names must
// equal its keys under "fields". As a namespace-scope object it registers the type before the
// tests run.
const engine::TypeRegistration<ActionHolder> holderRegistration("TestActionHolder", [](auto& t) {
    t.Field("action", &ActionHolder::action).Field("faces", &ActionHolder::faces);
});

class AnimationData : public ::testing::Test, protected AnimFixture {
protected:
    void SetUp() override { StartEngine(); }
};

TEST_F(AnimationData, ClipFileGivesLengthLoopAndSortedEventsWithTheirArguments) {
    // Written in the order 0.9, 0.1, 0.5, 0.6, the events must come out as 0.1, 0.5, 0.6, 0.9.
    // That makes events[0] the HitInt and events[2] the Hit without an argument, which reads as
    // monostate.
    assets.Write("anim/clips/Npc/Wave.json", R"({"length": 1.5, "loop": true, "events": [
        {"normalizedTime": 0.9, "method": "HitString", "argument": "bye"},
        {"normalizedTime": 0.1, "method": "HitInt", "argument": 3},
        {"normalizedTime": 0.5, "method": "HitFloat", "argument": 0.25},
        {"normalizedTime": 0.6, "method": "Hit"}]})");
    const engine::AnimationClip* clip = assetsService().Clip("Npc/Wave");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Npc/Wave");
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->events.size(), 4u);
    EXPECT_EQ(clip->events[0].method, "HitInt");
    EXPECT_EQ(std::get<int>(clip->events[0].argument), 3);
    EXPECT_FLOAT_EQ(std::get<float>(clip->events[1].argument), 0.25f);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(clip->events[2].argument));
    EXPECT_EQ(assetsService().Clip("Npc/Wave"), clip);  // one shared instance

    auto* player = Character()->AddComponent<engine::ClipPlayer>();
    player->Play(clip);
    // One call covers the whole 1.5 s, so all four events fire in it. The number after @ is 1
    // because no engine step has run yet.
    player->Evaluate(1.5f);
    EXPECT_EQ(Take(), (Lines{"HitInt(3)@1", "HitFloat(0.250000)@1", "Hit()@1", "HitString(bye)@1"}));
}

TEST_F(AnimationData, BadClipDataIsReportedWithItsPlaceAndTheRestLoads) {
    testing_support::LogCapture log;
    // Four faults give four warnings: the negative length reads as 0, the text given for loop
    // reads as false, the time 1.5 is pulled back to 1, and the event without a method is dropped.
    assets.Write("anim/clips/Odd.json", R"({"length": -1, "loop": "yes", "events": [
        {"normalizedTime": 1.5, "method": "Hit"}, {"normalizedTime": 0.2}]})");
    const engine::AnimationClip* clip = assetsService().Clip("Odd");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.0f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_FLOAT_EQ(clip->events[0].normalizedTime, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("anim/clips/Odd.json"));
    EXPECT_TRUE(log.Contains("loop"));
}

TEST_F(AnimationData, MissingOrMalformedFileIsReportedOnceAndReadsAsNull) {
    testing_support::LogCapture log;
    assets.Write("anim/clips/Broken.json", "{\"length\": ");
    // Nine lookups meet three distinct failures, so three errors are expected. A failed name is
    // remembered separately for clips and timelines: "Nowhere" counts once for each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(assetsService().Clip("Nowhere"), nullptr);
        EXPECT_EQ(assetsService().Clip("Broken"), nullptr);
        EXPECT_EQ(assetsService().Timeline("Nowhere"), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(AnimationData, TransitionsAsSceneFieldsSurviveACopy) {
    assets.Write("anim/clips/Eat.json", R"({"length": 2})");
    assets.Write("anim/clips/Angry.json", R"({"length": 1, "loop": true})");
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Npc",
        "components": [{"type": "TestActionHolder", "id": 2, "fields": {
            "action": {"clip": "Eat", "fadeDuration": 0.1, "speed": 2, "normalizedEndTime": 0.8,
                       "events": [{"normalizedTime": 0.5, "method": "HitInt", "argument": 4}]},
            "faces": [{"mixer": [{"clip": "Angry", "threshold": 0}, {"clip": "Eat", "threshold": 1}],
                       "parameter": 0.5}]}}]}]})");
    auto roots = engine::SceneSerializer::Load(scene, "test scene", engine->scenes().activeScene().id);
    ASSERT_EQ(roots.size(), 1u);
    // The checks below read the copy, not the loaded root, so they cover both the loading of the
    // fields and their copying.
    engine::GameObject* copy = engine::Instantiate(roots[0]);
    auto* holder = copy->GetComponent<ActionHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->action.clip, assetsService().Clip("Eat"));
    EXPECT_FLOAT_EQ(holder->action.fadeDuration, 0.1f);
    EXPECT_FLOAT_EQ(holder->action.normalizedEndTime, 0.8f);
    // The 2 s clip at speed 2 takes 1 s. The end time of 0.8 does not shorten the length.
    EXPECT_FLOAT_EQ(holder->action.length(), 1.0f);
    ASSERT_EQ(holder->action.events.size(), 1u);
    EXPECT_EQ(std::get<int>(holder->action.events[0].argument), 4);
    ASSERT_EQ(holder->faces.size(), 1u);
    EXPECT_TRUE(holder->faces[0].isMixer());
    // At parameter 0.5 both children weigh one half: 0.5 * 1 + 0.5 * 2 = 1.5.
    EXPECT_FLOAT_EQ(holder->faces[0].length(), 1.5f);
}

TEST_F(AnimationData, AvatarMaskIsAConfigAssetStoredOnItsLayer) {
    assets.Write("config/FaceMask.json", R"({"type": "AvatarMask", "transforms": ["Head", "Head/Jaw"]})");
    auto* mask = engine->assets().Load<engine::AvatarMask>("FaceMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->transforms, (std::vector<std::string>{"Head", "Head/Jaw"}));
    auto* player = Character()->AddComponent<engine::ClipPlayer>();
    // Layers are reached by index, and asking for layer 2 again gives the same layer, which still
    // holds the mask. Null is a valid argument and clears it.
    player->Layer(2)->SetMask(mask);
    EXPECT_EQ(player->Layer(2)->mask(), mask);
    player->Layer(2)->SetMask(nullptr);
    EXPECT_EQ(player->Layer(2)->mask(), nullptr);
}

}  // namespace
}  // namespace anim_test
