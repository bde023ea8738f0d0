/*
 * Plays clips on an audio source while the test advances the engine frame by frame, and checks
 * when the source stops, what time it reports and what the play log records. A play lasts for the
 * clip's length over the pitch, in frame time that the time scale does not touch. The fixture
 * starts the engine and makes one source; a test adds clips to the library, sets one on the source
 * and calls Play before stepping. Two more tests cover mixer values and the choice of listener.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Transform.h"
#include "support/EngineTestSupport.h"

using engine::AudioClip;
using engine::AudioClipLibrary;
using engine::AudioLog;
using engine::AudioSource;
using engine::GameObject;

namespace {

class AudioPlayback : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        // A frame of zero length leaves the clock at 0, so a play after three frames of 0.1 s is
        // logged at 0.3.
        engine->Step(0.0);
        clips = &engine->Service<AudioClipLibrary>();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    AudioLog& Log() { return engine->Service<AudioLog>(); }
    // Frames of `delta` until the source stops; -1 when it still plays after `limit` frames.
    int FramesUntilSilent(double delta, int limit = 1000) {
        // The frame in which the source stops is counted too, so a clip of 1 s in steps of 0.1
        // gives 10.
        for (int i = 1; i <= limit; ++i) {
            engine->Step(delta);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }

    AudioClipLibrary* clips = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioPlayback, NonLoopingPlayEndsAtClipLengthOverPitch) {
    // Frames are length / |pitch| / 0.1: pitch 2 gives 5, pitch 0.5 gives 20, and -1 takes as long
    // as 1. With 0.3 s the summed steps can fall just short of the length by rounding, and that
    // must not cost a fourth frame.
    struct Case {
        float length;
        float pitch;
        int frames;  // of 0.1 s
    } cases[] = {{1.0f, 1.0f, 10}, {1.0f, 2.0f, 5}, {1.0f, 0.5f, 20}, {0.3f, 1.0f, 3}, {1.0f, -1.0f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        source->SetClip(
            clips->Add("clip" + std::to_string(c.length) + "_" + std::to_string(c.pitch), c.length));
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilSilent(0.1), c.frames);
        EXPECT_FLOAT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioPlayback, PlaybackIgnoresTimeScale) {
    source->SetClip(clips->Add("Horn", 1.0f));
    // Scaled time would never end the clip at 0, and at 3 would end it in two frames instead of
    // four.
    engine->clock().SetTimeScale(0.0);
    source->Play();
    EXPECT_EQ(FramesUntilSilent(0.25), 4);
    engine->clock().SetTimeScale(3.0);
    source->Play();
    EXPECT_EQ(FramesUntilSilent(0.25), 4);
}

TEST_F(AudioPlayback, LoopKeepsPlayingAndWrapsTime) {
    source->SetClip(clips->Add("Engine", 1.0f));
    source->loop = true;
    source->Play();
    Frames(25, 0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
}

TEST_F(AudioPlayback, PauseHoldsTimeAndUnPauseResumes) {
    source->SetClip(clips->Add("Music", 1.0f));
    source->Play();
    Frames(4, 0.1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds is longer than the clip, so time that ran on during the pause would show. After
    // UnPause the 0.6 s left take 6 frames.
    Frames(20, 0.1);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(0.1), 6);
}

TEST_F(AudioPlayback, StopAndDisableSilenceEverything) {
    source->SetClip(clips->Add("Music", 2.0f));
    source->Play();
    source->PlayOneShot(clips->Add("Click", 1.0f));
    Frames(2, 0.1);
    // The click still has 0.8 s to run here, so Stop has to end one-shots as well as the main
    // play.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Making the object active again does not resume what was cut off.
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayback, OneShotKeepsSourcePlayingUntilItsClipEnds) {
    source->SetClip(clips->Add("Long", 5.0f));
    // Play is not called, so the source counts as playing through the one-shot alone and stops
    // after its 0.5 s, not the 5 s of the clip.
    source->PlayOneShot(clips->Add("Pop", 0.5f), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);  // the main play is untouched
    EXPECT_EQ(FramesUntilSilent(0.1), 5);
}

TEST_F(AudioPlayback, SwappingTheClipStopsTheMainPlay) {
    source->SetClip(clips->Add("A", 3.0f));
    source->Play();
    Frames(3, 0.1);
    source->SetClip(clips->Add("B", 3.0f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioPlayback, EveryPlayIsLogged) {
    source->transform()->SetPosition({1, 2, 3});
    source->SetVolume(0.8f);
    source->SetClip(clips->Add("Door", 1.0f));
    Frames(3, 0.1);
    source->Play();
    // The logged volume is the source's times the one-shot's: 0.8 * 0.5 = 0.4.
    source->PlayOneShot(clips->Add("Knock", 0.2f), 0.5f);
    source->PlayOneShot(nullptr);  // nothing to play: nothing logged

    ASSERT_EQ(Log().plays().size(), 2u);
    const engine::AudioPlayRecord& play = Log().plays()[0];
    EXPECT_EQ(play.source, "Speaker");
    EXPECT_EQ(play.clip, "Door");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_EQ(play.position, engine::Vector3(1, 2, 3));
    EXPECT_NEAR(play.time, 0.3, 1e-9);
    EXPECT_FALSE(play.oneShot);
    const engine::AudioPlayRecord& shot = Log().plays()[1];
    EXPECT_EQ(shot.clip, "Knock");
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_TRUE(shot.oneShot);
    EXPECT_EQ(Log().CountOf("Door"), 1);
}

TEST_F(AudioPlayback, LogKeepsTheLatestPlaysWithinItsCapacity) {
    Log().SetCapacity(3);
    source->SetClip(clips->Add("Tick", 0.1f));
    for (int i = 0; i < 5; ++i)
        source->Play();
    // The two oldest records are dropped to stay at three, while the total goes on counting all
    // five.
    EXPECT_EQ(Log().plays().size(), 3u);
    EXPECT_EQ(Log().totalPlays(), 5);
}

TEST_F(AudioPlayback, VolumeAndPitchAreClamped) {
    source->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->SetPitch(9.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
    source->SetSpatialBlend(2.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
}

TEST_F(AudioPlayback, DisabledSourceRefusesToPlay) {
    testing_support::LogCapture log;
    source->SetClip(clips->Add("Bell", 1.0f));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source of \"Speaker\""));
    EXPECT_TRUE(Log().plays().empty());
}

TEST_F(AudioPlayback, MissingClipPlaysNothing) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log().plays().empty());
}

TEST_F(AudioPlayback, DestroyedSourceIsDroppedFromPlayback) {
    source->SetClip(clips->Add("Long", 10.0f));
    source->Play();
    engine::Object::Destroy(source->gameObject());
    // The clip would run for 10 s, so after 0.2 s only the destruction can have emptied the list.
    Frames(2, 0.1);
    EXPECT_EQ(engine->Service<engine::AudioSystem>().trackedCount(), 0);
}

TEST(AudioMixerValues, StoredByName) {
    testing_support::EngineFixture f;
    f.Start();
    engine::AudioMixer& mixer = f.engine->Service<engine::AudioMixer>();
    float value = 7.0f;
    // An unset name gives false and leaves the output as it was, here 7.
    EXPECT_FALSE(mixer.GetFloat("Music", value));
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_TRUE(mixer.SetFloat("Music", -80.0f));
    EXPECT_TRUE(mixer.GetFloat("Music", value));
    EXPECT_FLOAT_EQ(value, -80.0f);
    EXPECT_FALSE(mixer.SetFloat("", 1.0f));
    EXPECT_TRUE(mixer.ClearFloat("Music"));
    EXPECT_FALSE(mixer.GetFloat("Music", value));
}

TEST(AudioListenerLookup, FirstEnabledListener) {
    testing_support::EngineFixture f;
    f.Start();
    EXPECT_EQ(engine::AudioListener::Current(), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<engine::AudioListener>();
    auto* b = GameObject::Create("B")->AddComponent<engine::AudioListener>();
    b->transform()->SetPosition({0, 5, 0});
    EXPECT_EQ(engine::AudioListener::Current(), a);
    // Disabling the first listener passes the role to the next enabled one.
    a->SetEnabled(false);
    EXPECT_EQ(engine::AudioListener::Current(), b);
    EXPECT_EQ(b->position(), engine::Vector3(0, 5, 0));
}

}  // namespace
