/*
 * Tests the game's sound component with two sources, one for music and one for effects, against a
 * log of the clips played. Effects pass through a static buffer that blocks repeats of a sound
 * until it is emptied on every third frame. Music changes run as a fade spread over frames: fade
 * out if something was playing, swap the clip, pause, fade in, then set the final volume. Frame
 * counts therefore matter in nearly all of these tests, and an extra step changes what they see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "framework/GameTestSupport.h"
#include "framework/sound/AudioAssistant.h"
#include "framework/sound/SoundConfig.h"

namespace {

class AudioAssistantTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Audio");
        music = AddSource(root, "Music");
        sfx = AddSource(root, "Sfx");
        // The root is inactive while the component is added and its sources are assigned, so its
        // start-up code runs after they are set. Enabling it also opens the first buffer window,
        // from which the frame counts start.
        root->SetActive(false);
        assistant = root->AddComponent<AudioAssistant>();
        assistant->music = music;
        assistant->sfx = sfx;
        root->SetActive(true);
    }

    static engine::AudioSource* AddSource(engine::GameObject* root, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform()->SetParent(root->transform(), false);
        return child->AddComponent<engine::AudioSource>();
    }

    // Counts from the start of the engine run, so expected values in a test have to be running
    // totals.
    int Plays(const std::string& clip) { return engine->Service<engine::AudioLog>().CountOf(clip); }

    engine::AudioSource* music = nullptr;
    engine::AudioSource* sfx = nullptr;
    AudioAssistant* assistant = nullptr;
};

TEST_F(AudioAssistantTest, OneShotSoundsOncePerThreeFrameWindowWhateverTheRequests) {
    // The window starts when the component is enabled and closes on every third frame after it.
    struct Case {
        int framesBefore;  // frames stepped since the previous request
        int requests;
        bool sounds;
    };
    const std::vector<Case> cases = {
        {0, 5, true},   // frame 0 of the window: the first request sounds, the rest are stacked on it
        {1, 1, false},  // frame 1
        {1, 3, false},  // frame 2
        {1, 1, true},   // frame 3: the buffer was emptied
        {2, 1, false},  // frame 5
        {1, 1, true},   // frame 6
        {3, 1, true},   // frame 9
    };
    int expected = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Zero steps nothing, so the first case asks in the very frame in which the component was
        // enabled.
        Frames(cases[i].framesBefore);
        for (int r = 0; r < cases[i].requests; ++r)
            AudioAssistant::Shot(TypeSound::PickItem);
        // The running total over the cases is 1, 1, 1, 2, 2, 3, 4: one play each at frames 0, 3, 6
        // and 9 of the window count.
        expected += cases[i].sounds ? 1 : 0;
        EXPECT_EQ(Plays("PickItem"), expected) << "case " << i;
    }
}

TEST_F(AudioAssistantTest, EachSoundHasItsOwnWindowAndNoneIsNothing) {
    AudioAssistant::Shot(TypeSound::PickItem);
    AudioAssistant::Shot(TypeSound::ThrowItem);
    AudioAssistant::Shot(TypeSound::None);
    EXPECT_EQ(Plays("PickItem"), 1);
    EXPECT_EQ(Plays("ThrowItem"), 1);
    // The buffer keeps sounds in the order of their requests. None must not enter it.
    EXPECT_EQ(AudioAssistant::MixBuffer, (std::vector<TypeSound>{TypeSound::PickItem, TypeSound::ThrowItem}));
    EXPECT_EQ(sfx->volume(), 1.0f);
    const auto* last = engine->Service<engine::AudioLog>().Last();
    ASSERT_NE(last, nullptr);
    // One-shot playback lets several effects overlap on the single effects source.
    EXPECT_TRUE(last->oneShot);
    EXPECT_EQ(last->source, "Sfx");
}

TEST_F(AudioAssistantTest, SoundWithoutClipStillHoldsItsWindow) {
    // With the clip taken out of the map the request plays nothing, but it still enters the
    // buffer.
    config->audioCfg->sfxMap.Remove(TypeSound::Notification);
    AudioAssistant::Shot(TypeSound::Notification);
    EXPECT_EQ(engine->Service<engine::AudioLog>().totalPlays(), 0);
    // The clip comes back within the window: the sound stays blocked until the buffer empties.
    config->audioCfg->sfxMap.Set(TypeSound::Notification,
                                 engine->Service<engine::AudioClipLibrary>().Find("Notification"));
    Frames(2);
    AudioAssistant::Shot(TypeSound::Notification);
    EXPECT_EQ(Plays("Notification"), 0);
    // This is the third frame, in which the buffer is emptied. The identical request was blocked
    // one frame earlier.
    Frames(1);
    AudioAssistant::Shot(TypeSound::Notification);
    EXPECT_EQ(Plays("Notification"), 1);
}

TEST_F(AudioAssistantTest, FirstCopyWinsAndLaterCopiesRemoveThemselves) {
    engine::GameObject* second = engine::GameObject::Create("Second");
    engine::Handle<engine::GameObject> secondHandle(second);
    // The surplus component removes its whole object, not just itself, and the instance stays with
    // the copy made in SetUp.
    second->AddComponent<AudioAssistant>();
    Frames(1);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(AudioAssistant::Instance(), assistant);
}

class MusicFade : public AudioAssistantTest {
protected:
    // Volumes of the music source, one per frame, until the fade routine has set its last value.
    std::vector<float> VolumesPerFrame(int frames, double delta) {
        std::vector<float> volumes;
        for (int i = 0; i < frames; ++i) {
            // Read before the step, so the first value is the volume as it stands right after
            // PlayMusic returns.
            volumes.push_back(music->volume());
            engine->Step(delta);
        }
        return volumes;
    }
};

TEST_F(MusicFade, FirstTrackFadesInWithoutFadeOutAndEndsAtTheMusicVolume) {
    // A volume well above zero shows that the fade-in itself resets it, since the source is
    // expected at 0 one frame later.
    music->SetVolume(0.9f);
    assistant->PlayMusic("Park", 0.3f, 0.0f);
    EXPECT_EQ(assistant->currentTrack, "Park");
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name(), "Music_Park");  // set at once: there was nothing to fade out
    Frames(1);                                       // the pause before playing, even of 0 s
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume(), 0.0f);
    const float musicVolume = AudioAssistant::MusicVolume();
    EXPECT_FLOAT_EQ(musicVolume, 0.5f);  // no saved game yet: the base volume alone
    // Each frame adds 0.02 of the music volume: step 1 gives 0.01 and step 14 gives 0.14. The
    // frame after the loop then sets the full 0.5 directly.
    for (int step = 1; step < 15; ++step) {
        Frames(1);
        EXPECT_NEAR(music->volume(), 0.02f * step * musicVolume, 1e-5f) << "step " << step;
    }
    Frames(1);
    EXPECT_EQ(music->volume(), musicVolume);
}

TEST_F(MusicFade, CrossFadeOutTakesFifteenFramesAtAnyFrameRate) {
    // The fade advances by a fixed amount per frame, not by elapsed time. The same 15 frames last
    // half a second at 30 frames per second and a quarter at 60.
    for (const double delta : {1.0 / 30.0, 1.0 / 60.0}) {
        SCOPED_TRACE(delta);
        // The previous pass ended on the new track, so the old clip has to be put back for there
        // to be something to fade out.
        music->SetClip(engine->Service<engine::AudioClipLibrary>().Find("Music_Carnival"));
        music->Play();
        music->SetVolume(0.5f);
        assistant->PlayMusic("Park", 0.3f, 0.0f);
        const float musicVolume = AudioAssistant::MusicVolume();
        // No frame has been stepped yet: the first part of the fade runs inside PlayMusic. 0.3 *
        // 0.5 leaves a volume of 0.15.
        EXPECT_NEAR(music->volume(), 0.3f * musicVolume, 1e-6f);  // the first frame drops to 30 %
        int frames = 0;
        // The clip is swapped when the fade-out ends, so its name marks that moment. The limit of
        // 100 turns a swap that never comes into a failure instead of an endless loop.
        while (music->clip()->name() != "Music_Park" && frames < 100) {
            engine->Step(delta);
            ++frames;
        }
        // Going down from 0.3 in steps of 0.02 takes 0.3 / 0.02 = 15 frames.
        EXPECT_EQ(frames, 15);
        Frames(1 + 15 + 1, delta);  // the pause, the fade-in, and its last value
        EXPECT_EQ(music->volume(), musicVolume);
    }
}

TEST_F(MusicFade, MusicSettingOfZeroSilencesBothFadesAndTheEnd) {
    GameManager* manager = AddGameManager();
    // The saved setting multiplies the base volume, so 0.5 * 0 leaves every stage of the fade at
    // zero.
    manager->data.setting.musicVolume = 0.0f;
    music->SetClip(engine->Service<engine::AudioClipLibrary>().Find("Music_Carnival"));
    music->Play();
    assistant->PlayMusic("Park", 0.3f, 0.0f);
    // 40 frames cover the whole change: 15 for the fade-out, 1 for the pause, 15 for the fade-in
    // and 1 for the last value make 32.
    const std::vector<float> volumes = VolumesPerFrame(40, 1.0 / 60.0);
    EXPECT_TRUE(std::all_of(volumes.begin(), volumes.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(MusicFade, UnknownTrackIsRememberedButStartsNoFade) {
    music->SetVolume(0.7f);
    assistant->PlayMusic("Nowhere", 0.3f, 0.0f);
    Frames(5);
    EXPECT_EQ(assistant->currentTrack, "Nowhere");
    EXPECT_EQ(music->clip(), nullptr);
    // The volume would have moved within these five frames if a fade had begun.
    EXPECT_EQ(music->volume(), 0.7f);
}

TEST_F(AudioAssistantTest, SettingsApplyOnlyWhenTheSettingsEventIsRaised) {
    GameManager* manager = AddGameManager();
    manager->data.setting.soundVolume = 0.0f;
    manager->data.setting.musicVolume = 1.0f;
    // Both volumes start at a value that neither setting would produce, so it is clear when the
    // settings are applied.
    sfx->SetVolume(0.3f);
    music->SetVolume(0.3f);
    Frames(1);
    EXPECT_EQ(sfx->volume(), 0.3f);  // enabling applies nothing
    hub->OnUpdateSetting.Dispatch();
    EXPECT_EQ(sfx->volume(), 0.0f);
    // The music setting of 1.0 times the base volume of 0.5.
    EXPECT_EQ(music->volume(), 0.5f);
    EXPECT_EQ(AudioAssistant::SfxVolume(), 0.0f);
}

}  // namespace
