#include "framework/sound/AudioAssistant.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/core/TypeRegistration.h"
#include "framework/config/ConfigManager.h"
#include "framework/core/SavedGame.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/sound/SoundConfig.h"

namespace {
const engine::TypeRegistration<AudioAssistant> registration("AudioAssistant", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("currentTrack", &AudioAssistant::currentTrack)
        .Field("music", &AudioAssistant::music)
        .Field("sfx", &AudioAssistant::sfx)
        .Method("PlayRandomMusic", &AudioAssistant::PlayRandomMusic)
        .Method("FadeOutMusic", &AudioAssistant::FadeOutMusic)
        .Method("FadeInMusic", &AudioAssistant::FadeInMusic)
        .Method("Pause", &AudioAssistant::Pause)
        .Method("PlayAgain", &AudioAssistant::PlayAgain)
        .Method("UpdateSoundSetting", &AudioAssistant::UpdateSoundSetting);
});

// Fifteen steps of 0.02 leave a float residue of about 1e-8 short of 0.3; without this slack a 0.3
// fade would take a sixteenth, near-silent frame.
constexpr float kStepSlack = 1e-5f;

float BaseVolumeBgm() {
    const SoundConfig* cfg = AudioAssistant::SoundCfg();
    return cfg ? cfg->volumeBgm : SoundConfig::DefaultVolumeBgm;
}

float BaseVolumeSfx() {
    const SoundConfig* cfg = AudioAssistant::SoundCfg();
    return cfg ? cfg->volumeSfx : SoundConfig::DefaultVolumeSfx;
}
}  // namespace

SoundConfig* AudioAssistant::SoundCfg() {
    return ConfigManager::HasInstance() ? ConfigManager::Instance()->audioCfg : nullptr;
}

float AudioAssistant::MusicVolume() {
    const GameData* data = SavedGame();
    return data ? data->setting.musicVolume * BaseVolumeBgm() : BaseVolumeBgm();
}

float AudioAssistant::SfxVolume() {
    const GameData* data = SavedGame();
    return data ? data->setting.soundVolume * BaseVolumeSfx() : BaseVolumeSfx();
}

void AudioAssistant::OnEnable() {
    if (!_instance) {
        _instance = this;
    } else if (_instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _soundCfg = AudioAssistant::SoundCfg();
    StartCoroutine(MixBufferRoutine());
    // The volumes wait for the next settings event; the game root raises one on its first frame.
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.AddListener(this, &AudioAssistant::UpdateSoundSetting);
}

void AudioAssistant::OnDestroy() {
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateSetting.RemoveListener(this,
                                                                       &AudioAssistant::UpdateSoundSetting);
}

void AudioAssistant::Shot(TypeSound type) {
    if (type == TypeSound::None) return;
    if (std::find(MixBuffer.begin(), MixBuffer.end(), type) != MixBuffer.end()) return;
    // Blocked before the clip is looked up: a sound without a clip still holds its window.
    MixBuffer.push_back(type);
    AudioAssistant* instance = Instance();
    if (!instance || !instance->sfx || !instance->_soundCfg) return;
    if (engine::AudioClip* clip = instance->_soundCfg->GetAudio(type)) instance->sfx->PlayOneShot(clip, 1.0f);
}

void AudioAssistant::Shot(engine::AudioClip* clip) {
    AudioAssistant* instance = Instance();
    if (clip && instance && instance->sfx) instance->sfx->PlayOneShot(clip, 1.0f);
}

engine::Routine AudioAssistant::MixBufferRoutine() {
    float counter = 0.0f;
    while (true) {
        if (counter >= MixBufferClearDelay) {
            MixBuffer.clear();
            counter = 0.0f;
        }
        counter += TimeUnScaleDentaTime;
        co_await engine::NextFrame{};
    }
}

void AudioAssistant::PlayRandomMusic() {
    if (!_soundCfg) return;
    if (engine::AudioClip* track = _soundCfg->GetRandomMusic()) StartCoroutine(CrossFade(track, 0.3f, 0.0f));
}

void AudioAssistant::PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut) {
    if (!trackName.empty()) currentTrack = trackName;
    if (!_soundCfg) return;
    if (engine::AudioClip* track = _soundCfg->GetMusic(trackName))
        StartCoroutine(CrossFade(track, delay, delayStartFadeOut));
}

engine::Routine AudioAssistant::CrossFade(engine::AudioClip* to, float delay, float delayStartFadeOut) {
    if (!music) co_return;
    if (music->clip()) {
        for (float t = delay; t > kStepSlack; t -= TimeUnScaleDentaTime) {
            music->SetVolume(t * MusicVolume());
            co_await engine::NextFrame{};
            if (!music) co_return;
        }
    }
    music->SetClip(to);
    if (!to) {
        music->Stop();
        co_return;
    }
    co_await engine::WaitForSeconds(delayStartFadeOut);
    if (!music) co_return;
    if (!music->isPlaying()) music->Play();
    for (float t = 0.0f; t < delay - kStepSlack; t += TimeUnScaleDentaTime) {
        music->SetVolume(t * MusicVolume());
        co_await engine::NextFrame{};
        if (!music) co_return;
    }
    music->SetVolume(MusicVolume());
}

void AudioAssistant::FadeOutMusic() {
    if (music) music->SetVolume(0.1f);
}

void AudioAssistant::FadeInMusic() {
    if (music) music->SetVolume(MusicVolume());
}

void AudioAssistant::Pause() {
    if (music) music->Pause();
}

void AudioAssistant::PlayAgain() {
    if (music) music->UnPause();
}

void AudioAssistant::UpdateSoundSetting() {
    const GameData* data = SavedGame();
    if (!data || !_soundCfg) return;
    if (sfx) sfx->SetVolume(_soundCfg->volumeSfx * data->setting.soundVolume);
    if (music) music->SetVolume(_soundCfg->volumeBgm * data->setting.musicVolume);
}
