#pragma once

#include "engine/async/Relay.h"
#include "engine/async/RoutineHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "framework/core/QzMonoBehaviour.h"
#include "framework/sound/TypeSound.h"

// A sound that belongs to a place. It borrows a pooled audio source only while it plays, so the many
// silent ones in the park hold none, and one-shots too far from the camera to matter are skipped.
class Sfx3D : public QzMonoBehaviour {
public:
    engine::Handle<engine::AudioSource> audioSourcePrefab;
    engine::AudioClip* audioClip = nullptr;
    float volume = 1.0f;
    bool playOnAwake = false;
    bool isLoop = false;
    float playRange = 20.0f;
    engine::Relay<engine::AudioClip*> onSoundPlay;

    float DefaultVolume() const;

    void Play();
    void Play(bool loop);
    void Play(TypeSound sound, bool loop);
    void Play(engine::AudioClip* clip);
    void Play(engine::AudioClip* clip, bool loop);
    void Stop();
    // Relative volume 0..1 of the playing source.
    void SetVolume(float target);
    void UpdateVolume() { SetVolume(1.0f); }

    // The source it holds while playing; null while silent.
    engine::AudioSource* audioSource() const { return _audioSource.get(); }
    float DistanceToCamera();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::AudioSource> _audioSource;
    engine::RoutineHandle _delayStopCoroutine;
    engine::Handle<engine::Camera> _camera;
};
