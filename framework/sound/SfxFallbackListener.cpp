/*
 * Replays a positional sound's clip on a flat source when the camera is farther from it than
 * fallbackDistance. The base listener's Awake subscribes to the sound, whose clips then arrive in
 * HandleSfxPlayed. While enabled, the component also follows setting changes to keep its source's
 * volume current.
 */
#include "framework/sound/SfxFallbackListener.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "framework/core/SavedGame.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/sound/AudioAssistant.h"

namespace {
const engine::TypeRegistration<SfxFallbackListener> registration("SfxFallbackListener", [](auto& t) {
    t.template Base<SfxListener>();
    t.Field("fallbackDistance", &SfxFallbackListener::fallbackDistance)
        .Field("audioSource", &SfxFallbackListener::audioSource)
        .Field("volumeScale", &SfxFallbackListener::volumeScale);
});
}  // namespace

void SfxFallbackListener::Awake() {
    SfxListener::Awake();
    _camera = engine::Camera::main();
}

void SfxFallbackListener::OnEnable() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.AddListener(this, &SfxFallbackListener::UpdateSoundSetting);
    // A setting changed while this was disabled reached no listener here, so the volume is read
    // again on enabling.
    UpdateSoundSetting();
}

void SfxFallbackListener::OnDisable() {
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateSetting.RemoveListener(
            this, &SfxFallbackListener::UpdateSoundSetting);
}

void SfxFallbackListener::HandleSfxPlayed(engine::AudioClip* clip) {
    if (!sfx3D || !audioSource) return;
    if (!_camera) _camera = engine::Camera::main();
    if (!_camera) return;
    const float distance =
        engine::Vector3::Distance(sfx3D->transform()->position(), _camera->transform()->position());
    // With the default 10, a sound at distance 12 is repeated and one at exactly 10 is not.
    if (distance > fallbackDistance) audioSource->PlayOneShot(clip, 1.0f);
}

void SfxFallbackListener::UpdateSoundSetting() {
    if (!SavedGame() || !audioSource) return;
    audioSource->SetVolume(AudioAssistant::SfxVolume() * volumeScale);
}
