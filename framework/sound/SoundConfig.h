#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ScriptableObject.h"
#include "framework/data/SerializedDictionary.h"
#include "framework/sound/TypeSound.h"

// The audio configuration asset: music tracks by name, the clip of each one-shot sound and the base
// volumes every sound player scales by.
class SoundConfig : public engine::ScriptableObject {
public:
    SerializedDictionary<std::string, engine::AudioClip*> musicMap;
    SerializedDictionary<TypeSound, engine::AudioClip*> sfxMap;
    static constexpr float DefaultVolumeBgm = 0.5f;
    static constexpr float DefaultVolumeSfx = 1.0f;
    float volumeBgm = DefaultVolumeBgm;
    float volumeSfx = DefaultVolumeSfx;

    // Null when no track has that name.
    engine::AudioClip* GetMusic(const std::string& musicName) const;
    // One track picked uniformly on the engine's generator; null when there is none.
    engine::AudioClip* GetRandomMusic() const;
    // Null when the sound has no clip.
    engine::AudioClip* GetAudio(TypeSound typeSound) const;
};
