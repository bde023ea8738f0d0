#pragma once

#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/sound/TypeSound.h"

class SoundConfig;

// The game's one sound manager: guarded one-shot sounds on `sfx`, the music on `music` with a simple
// cross-fade, and the player's sound and music settings applied to both. The first enabled copy wins;
// later copies remove their object.
class AudioAssistant : public engine::MonoBehaviour {
public:
    static AudioAssistant* Instance() { return _instance.get(); }

    // One-shot sounds already played in the current window; emptied on every third rendered frame.
    inline static std::vector<TypeSound> MixBuffer = [] {
        std::vector<TypeSound> buffer;
        buffer.reserve(32);
        return buffer;
    }();
    static constexpr float MixBufferClearDelay = 0.05f;
    // A fixed step per rendered frame, not the frame time: the guard and the fades count frames.
    static constexpr float TimeUnScaleDentaTime = 0.02f;

    std::string currentTrack;
    engine::Handle<engine::AudioSource> music;
    engine::Handle<engine::AudioSource> sfx;

    // The audio configuration the game holds; null while there is none.
    static SoundConfig* SoundCfg();
    // Setting times base volume; the base alone while there is no saved game yet.
    static float MusicVolume();
    static float SfxVolume();

    // Plays the sound's clip once, unless the same sound already played in this window.
    static void Shot(TypeSound type);
    // Plays the clip once, unguarded.
    static void Shot(engine::AudioClip* clip);

    void PlayRandomMusic();
    void PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut);
    void FadeOutMusic();
    void FadeInMusic();
    void Pause();
    void PlayAgain();
    void UpdateSoundSetting();

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine MixBufferRoutine();
    engine::Routine CrossFade(engine::AudioClip* to, float delay, float delayStartFadeOut);

    inline static engine::Handle<AudioAssistant> _instance;
    SoundConfig* _soundCfg = nullptr;
};
