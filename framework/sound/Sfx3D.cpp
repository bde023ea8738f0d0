/*
 * Plays a clip through an audio source taken from the pool and attached to this object. The Play
 * overloads all end in the one taking a clip and a loop flag, which borrows the source, starts it
 * and, for a one-shot, launches a coroutine that calls Stop when the sound ends. Stop returns the
 * source to the pool. A loop holds its source until Stop, which OnDestroy also calls.
 */
#include "framework/sound/Sfx3D.h"

#include <algorithm>

#include "engine/async/FrameScheduler.h"
#include "engine/async/Waits.h"
#include "engine/core/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/sound/AudioAssistant.h"
#include "framework/sound/SoundConfig.h"

namespace {
const engine::TypeRegistration<Sfx3D> registration("Sfx3D", [](auto& t) {
    t.template Base<QzMonoBehaviour>();
    t.Field("audioSourcePrefab", &Sfx3D::audioSourcePrefab)
        .Field("audioClip", &Sfx3D::audioClip)
        .Field("volume", &Sfx3D::volume)
        .Field("playOnAwake", &Sfx3D::playOnAwake)
        .Field("isLoop", &Sfx3D::isLoop)
        .Field("playRange", &Sfx3D::playRange)
        .Method("Play", static_cast<void (Sfx3D::*)()>(&Sfx3D::Play))
        .Method("Stop", &Sfx3D::Stop)
        .Method("UpdateVolume", &Sfx3D::UpdateVolume);
});
}  // namespace

float Sfx3D::DefaultVolume() const {
    return AudioAssistant::SfxVolume() * volume;
}

float Sfx3D::DistanceToCamera() {
    // The camera goes with its scene; the next one takes over as the reference.
    if (!_camera) _camera = engine::Camera::main();
    // With no camera the distance counts as 0, so a one-shot passes any playRange that isn't
    // negative.
    if (!_camera) return 0.0f;
    return engine::Vector3::Distance(transform()->position(), _camera->transform()->position());
}

void Sfx3D::Awake() {
    _camera = engine::Camera::main();
    if (playOnAwake) Play();
}

void Sfx3D::OnEnable() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.AddListener(this, &Sfx3D::UpdateVolume);
    // Has an effect only when a source is already held, for instance from playOnAwake.
    SetVolume(1.0f);
}

void Sfx3D::OnDisable() {
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateSetting.RemoveListener(this, &Sfx3D::UpdateVolume);
}

void Sfx3D::OnDestroy() {
    Stop();
}

void Sfx3D::Play() {
    Play(audioClip, isLoop);
}
void Sfx3D::Play(bool loop) {
    Play(audioClip, loop);
}
void Sfx3D::Play(engine::AudioClip* clip) {
    Play(clip, false);
}

void Sfx3D::Play(TypeSound sound, bool loop) {
    const SoundConfig* cfg = AudioAssistant::SoundCfg();
    Play(cfg ? cfg->GetAudio(sound) : nullptr, loop);
}

void Sfx3D::Play(engine::AudioClip* clip, bool loop) {
    // Only one-shots are dropped out of range; a loop starts at any distance, since the camera may
    // come near while it runs. With playRange 20, a one-shot at distance 25 returns before
    // anything changes, so a sound already playing goes on.
    if (!loop && DistanceToCamera() > playRange) return;
    if (!_audioSource) {
        _audioSource = engine::PoolManager::Instance().Spawn(audioSourcePrefab.get(), transform()->position(),
                                                             transform()->rotation(), transform());
        if (!_audioSource) return;
        SetVolume(1.0f);
    }
    // The source may be reused from an earlier one-shot, whose coroutine would otherwise still
    // watch it and could stop the new sound.
    engine::FrameScheduler::Current().Kill(_delayStopCoroutine);
    _audioSource->loop = loop;
    _audioSource->SetClip(clip);
    _audioSource->Play();
    onSoundPlay.Dispatch(clip);
    if (loop) return;
    // The source is handed back when the one-shot has sounded out.
    engine::Handle<Sfx3D> self(this);
    engine::Handle<engine::AudioSource> source = _audioSource;
    // The handles are passed as parameters because a coroutine keeps those in its frame, while
    // captures would die with the temporary lambda.
    _delayStopCoroutine = engine::FrameScheduler::Current().Run(
        [](engine::Handle<Sfx3D> self, engine::Handle<engine::AudioSource> source) -> engine::Routine {
            co_await engine::WaitWhile([source] { return source && source->isPlaying(); });
            if (self) self->Stop();
        }(self, source));
    _delayStopCoroutine.CancelWith(gameObject());
}

void Sfx3D::Stop() {
    if (!_audioSource) return;
    engine::FrameScheduler::Current().Kill(_delayStopCoroutine);
    _audioSource->Stop();
    engine::PoolManager::Instance().Despawn(_audioSource->gameObject());
    // Cleared so that the next Play spawns again instead of using a source the pool may have
    // handed out elsewhere.
    _audioSource = nullptr;
}

void Sfx3D::SetVolume(float target) {
    // target is a fraction of DefaultVolume: with an effects volume of 0.8 and volume 0.5, a
    // target of 1 sets 0.4, and 2 is clamped to the same.
    if (_audioSource) _audioSource->SetVolume(std::clamp(target, 0.0f, 1.0f) * DefaultVolume());
}
