#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/GameTestSupport.h"
#include "framework/sound/Sfx3D.h"
#include "framework/sound/SfxFallbackListener.h"

namespace {

// A camera at the origin, a positional sound on the z axis and a fallback listener beside it.
class PositionalSound : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();

        sourceTemplate = engine::GameObject::Create("Pooled Source");
        sourceTemplate->AddComponent<engine::AudioSource>();
        sourceTemplate->SetActive(false);

        clip = engine->Service<engine::AudioClipLibrary>().Add("Impact", 0.5f);

        engine::GameObject* emitter = engine::GameObject::Create("Emitter");
        emitter->SetActive(false);
        sfx = emitter->AddComponent<Sfx3D>();
        sfx->audioSourcePrefab = sourceTemplate->GetComponent<engine::AudioSource>();
        sfx->audioClip = clip;
        fallback = emitter->AddComponent<SfxFallbackListener>();
        fallback->sfx3D = sfx;
        engine::GameObject* flat = engine::GameObject::Create("Flat");
        fallback->audioSource = flat->AddComponent<engine::AudioSource>();
        emitter->SetActive(true);
        sfx->onSoundPlay.AddListener(this, [this](engine::AudioClip*) { ++events; });
    }

    void PlaceAt(float distance) { sfx->transform()->SetPosition({0, 0, distance}); }
    int PositionalPlays() const { return Count("Pooled Source(Clone)", false); }
    int FlatPlays() const { return Count("Flat", true); }
    int Count(const std::string& source, bool oneShot) const {
        int n = 0;
        for (const auto& play : engine->Service<engine::AudioLog>().plays())
            n += play.source == source && play.oneShot == oneShot;
        return n;
    }

    engine::GameObject* sourceTemplate = nullptr;
    engine::AudioClip* clip = nullptr;
    Sfx3D* sfx = nullptr;
    SfxFallbackListener* fallback = nullptr;
    int events = 0;
};

TEST_F(PositionalSound, DistanceDecidesPositionalFlatOrSilent) {
    struct Case {
        float distance;
        bool loop;
        bool positional;
        bool flat;
    };
    const std::vector<Case> cases = {
        {5.0f, false, true, false},     // near: only in place
        {10.0f, false, true, false},    // the fallback starts beyond 10
        {10.5f, false, true, true},     // between 10 and 20: in place and again flat
        {20.0f, false, true, true},     // exactly at the play range still plays
        {20.01f, false, false, false},  // beyond it a one-shot is silent, and raises nothing
        {30.0f, true, true, true},      // a loop plays at any distance, its clip once flat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        sfx->Stop();
        engine->Service<engine::AudioLog>().Clear();
        events = 0;
        PlaceAt(c.distance);
        sfx->Play(clip, c.loop);
        EXPECT_EQ(PositionalPlays(), c.positional ? 1 : 0);
        EXPECT_EQ(FlatPlays(), c.flat ? 1 : 0);
        EXPECT_EQ(events, c.positional ? 1 : 0);
        EXPECT_EQ(sfx->audioSource() != nullptr, c.positional);
    }
}

TEST_F(PositionalSound, OneShotBorrowsOneSourceAndHandsItBackWhenItEnds) {
    PlaceAt(3.0f);
    sfx->Play(clip);
    engine::AudioSource* held = sfx->audioSource();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->transform()->parent(), sfx->transform());
    Frames(18);       // 0.3 s of the 0.5 s clip
    sfx->Play(clip);  // again while it sounds: the same source restarts and the wait starts over
    EXPECT_EQ(sfx->audioSource(), held);
    Frames(24);  // 0.7 s after the first play, 0.4 s after the second
    EXPECT_EQ(sfx->audioSource(), held);
    Frames(12);
    EXPECT_EQ(sfx->audioSource(), nullptr);
    EXPECT_FALSE(held->gameObject()->activeSelf());  // waiting in the pool again
    EXPECT_EQ(engine::PoolManager::Instance().WaitingCount(sourceTemplate), 1);
}

TEST_F(PositionalSound, FarLoopKeepsItsSourceUntilStopped) {
    PlaceAt(50.0f);
    sfx->Play(clip, true);
    Frames(120);
    ASSERT_NE(sfx->audioSource(), nullptr);
    EXPECT_TRUE(sfx->audioSource()->isPlaying());
    sfx->Stop();
    EXPECT_EQ(sfx->audioSource(), nullptr);
}

TEST_F(PositionalSound, SettingsChangeRestoresRelativeVolumeAndZeroSoundSilencesEverySource) {
    GameManager* manager = AddGameManager();
    sfx->volume = 0.8f;
    PlaceAt(1.0f);
    sfx->Play(clip, true);
    sfx->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(sfx->audioSource()->volume(), 0.25f * 0.8f);
    hub->OnUpdateSetting.Dispatch();
    EXPECT_FLOAT_EQ(sfx->audioSource()->volume(), 0.8f);
    manager->data.setting.soundVolume = 0.0f;
    hub->OnUpdateSetting.Dispatch();
    EXPECT_EQ(sfx->audioSource()->volume(), 0.0f);
    EXPECT_EQ(fallback->audioSource->volume(), 0.0f);
}

}  // namespace
