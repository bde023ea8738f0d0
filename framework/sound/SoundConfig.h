#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ScriptableObject.h"
#include "framework/data/SerializedDictionary.h"

// The audio configuration asset: the music tracks by name and the base volumes.
class SoundConfig : public engine::ScriptableObject {
public:
    SerializedDictionary<std::string, engine::AudioClip*> musicMap;
    float volumeBgm = 0.5f;
    float volumeSfx = 1.0f;
};
