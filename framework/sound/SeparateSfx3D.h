#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "framework/core/QzMonoBehaviour.h"
#include "framework/sound/TypeSound.h"

// A positional sound with a source of its own, for long-running sounds whose pitch and volume are
// driven (engines, spinners).
class SeparateSfx3D : public QzMonoBehaviour {
public:
    engine::Handle<engine::AudioSource> audioSource;
    float normalVolume = 1.0f;

    float Pitch() const { return audioSource ? audioSource->pitch() : 1.0f; }
    void SetPitch(float pitch);

    void Play(TypeSound sound, bool isLoop);
    void Play(engine::AudioClip* clip, bool isLoop);
    void Play(engine::AudioClip* clip) { Play(clip, false); }
    void Play();
    // Plays only when not already playing.
    void TryPlay();
    void Stop();
    void SetVolume(float volume);
    void UpdateVolume();

    void OnEnable() override;
    void OnDisable() override;
};
