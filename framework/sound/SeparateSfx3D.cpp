/*
 * Drives the one audio source assigned to the component and keeps its volume in step with the
 * player's settings. While enabled it listens for setting changes, and each one recomputes the
 * volume from normalVolume, the configured effects volume and the saved sound volume. Without a
 * source, playback calls do nothing, though SetVolume still remembers its value.
 */
#include "framework/sound/SeparateSfx3D.h"

#include "engine/core/TypeRegistration.h"
#include "framework/core/SavedGame.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/sound/AudioAssistant.h"
#include "framework/sound/SoundConfig.h"

namespace {
const engine::TypeRegistration<SeparateSfx3D> registration("SeparateSfx3D", [](auto& t) {
    t.template Base<QzMonoBehaviour>();
    // Play is overloaded, so the cast below picks the version without arguments.
    t.Field("audioSource", &SeparateSfx3D::audioSource)
        .Field("normalVolume", &SeparateSfx3D::normalVolume)
        .Method("Play", static_cast<void (SeparateSfx3D::*)()>(&SeparateSfx3D::Play))
        .Method("TryPlay", &SeparateSfx3D::TryPlay)
        .Method("Stop", &SeparateSfx3D::Stop)
        .Method("SetVolume", &SeparateSfx3D::SetVolume)
        .Method("SetPitch", &SeparateSfx3D::SetPitch);
});
}  // namespace

void SeparateSfx3D::OnEnable() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.AddListener(this, &SeparateSfx3D::UpdateVolume);
    // Settings may have changed while the listener was off, so the volume is brought up to date at
    // once.
    UpdateVolume();
}

void SeparateSfx3D::OnDisable() {
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateSetting.RemoveListener(this, &SeparateSfx3D::UpdateVolume);
}

void SeparateSfx3D::SetPitch(float pitch) {
    if (audioSource) audioSource->SetPitch(pitch);
}

void SeparateSfx3D::Play(TypeSound sound, bool isLoop) {
    const SoundConfig* cfg = AudioAssistant::SoundCfg();
    // Without a configuration a null clip goes on to the other overload, which still assigns it to
    // the source.
    Play(cfg ? cfg->GetAudio(sound) : nullptr, isLoop);
}

void SeparateSfx3D::Play(engine::AudioClip* clip, bool isLoop) {
    if (!audioSource) return;
    audioSource->loop = isLoop;
    audioSource->SetClip(clip);
    audioSource->Play();
}

void SeparateSfx3D::Play() {
    if (audioSource) audioSource->Play();
}

void SeparateSfx3D::TryPlay() {
    if (audioSource && !audioSource->isPlaying()) audioSource->Play();
}

void SeparateSfx3D::Stop() {
    if (audioSource) audioSource->Stop();
}

void SeparateSfx3D::SetVolume(float volume) {
    normalVolume = volume;
    UpdateVolume();
}

void SeparateSfx3D::UpdateVolume() {
    if (!audioSource) return;
    const SoundConfig* cfg = AudioAssistant::SoundCfg();
    const GameData* data = SavedGame();
    // For example, normalVolume 0.5, volumeSfx 0.8 and soundVolume 0.5 give 0.2. Without a save
    // the player's factor is 1.
    const float base = cfg ? cfg->volumeSfx : SoundConfig::DefaultVolumeSfx;
    audioSource->SetVolume(normalVolume * base * (data ? data->setting.soundVolume : 1.0f));
}
