/*
 * Loads the audio clip table from audio/clips.json in the test assets, well formed and faulty, and
 * checks which clips can be found by name and what is logged. The table is written before Start(),
 * and the library is then asked for through the engine's services. A faulty entry costs only
 * itself, and a scene that names a clip gets it from the same library.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSerializer.h"
#include "support/EngineTestSupport.h"

using engine::AudioClipLibrary;

namespace {

class AudioClipTable : public ::testing::Test, protected testing_support::EngineFixture {};

TEST_F(AudioClipTable, ReadsNamesAndLengths) {
    assets.Write(
        "audio/clips.json",
        R"({"clips": [{"name": "Button", "length": 0.25}, {"name": "Music_Park", "length": 94.5}]})");
    Start();
    AudioClipLibrary& clips = engine->Service<AudioClipLibrary>();
    ASSERT_NE(clips.Find("Button"), nullptr);
    EXPECT_FLOAT_EQ(clips.Find("Button")->length(), 0.25f);
    EXPECT_FLOAT_EQ(clips.Find("Music_Park")->length(), 94.5f);
    // Each lookup of a name gives the same clip object, so clips can be compared by pointer.
    EXPECT_EQ(clips.Find("Button"), clips.Find("Button"));
}

TEST_F(AudioClipTable, BadEntriesAreReportedAndTheRestLoads) {
    assets.Write("audio/clips.json", R"({"clips": [
        {"name": "Good", "length": 1},
        {"length": 2},
        {"name": "NoLength"},
        {"name": "Negative", "length": -1},
        {"name": "Good", "length": 5}]})");
    // Capturing begins before Start() so that messages logged while the table loads are seen.
    testing_support::LogCapture log;
    Start();
    AudioClipLibrary& clips = engine->Service<AudioClipLibrary>();
    EXPECT_EQ(clips.count(), 1);
    // Of two entries with one name the first stays: the length is 1, not 5.
    EXPECT_FLOAT_EQ(clips.Find("Good")->length(), 1.0f);
    EXPECT_TRUE(log.Contains("clips[1]: expected a \"name\""));
    EXPECT_TRUE(log.Contains("clips[2] (\"NoLength\"): expected a \"length\""));
    EXPECT_TRUE(log.Contains("clips[3] (\"Negative\"): length must be"));
    EXPECT_TRUE(log.Contains("clip \"Good\" listed twice"));
}

TEST_F(AudioClipTable, MalformedTableLosesNothingElse) {
    assets.Write("audio/clips.json", R"({"clips": {"Button": 1}})");
    testing_support::LogCapture log;
    Start();
    AudioClipLibrary& clips = engine->Service<AudioClipLibrary>();
    EXPECT_EQ(clips.Find("Button"), nullptr);
    EXPECT_TRUE(log.Contains("expected {\"clips\": [...]}"));
    // With the whole table refused, the library still takes clips made in code.
    EXPECT_NE(clips.Add("Made", 1.0f), nullptr);
}

TEST_F(AudioClipTable, UnknownNameWarnsOnce) {
    Start();
    // Made after Start(), so warnings from the start itself do not count.
    testing_support::LogCapture log;
    AudioClipLibrary& clips = engine->Service<AudioClipLibrary>();
    EXPECT_EQ(clips.Find("Nope"), nullptr);
    EXPECT_EQ(clips.Find("Nope"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(AudioClipTable, SceneFieldsNameClips) {
    assets.Write("audio/clips.json", R"({"clips": [{"name": "Fire", "length": 3}]})");
    Start();
    testing_support::LogCapture log;
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Campfire", "components": [
            {"type": "AudioSource", "fields": {"clip": "Fire", "volume": 4, "loop": true}}]},
        {"id": 2, "name": "Broken", "components": [
            {"type": "AudioSource", "fields": {"clip": "Missing"}}]}]})");
    std::vector<engine::GameObject*> roots = engine::SceneSerializer::Load(scene, "test", 0);
    ASSERT_EQ(roots.size(), 2u);
    auto* fire = roots[0]->GetComponent<engine::AudioSource>();
    ASSERT_NE(fire->clip(), nullptr);
    EXPECT_EQ(fire->clip()->name(), "Fire");
    // The scene's volume of 4 is clamped to 1 on loading.
    EXPECT_FLOAT_EQ(fire->volume(), 1.0f);
    EXPECT_TRUE(fire->loop);
    // An unknown clip leaves the field null, while the object and its component still load.
    EXPECT_EQ(roots[1]->GetComponent<engine::AudioSource>()->clip(), nullptr);
    EXPECT_TRUE(log.Contains("audio clip \"Missing\""));
}

}  // namespace
