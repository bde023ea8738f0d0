#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

// The game's sound manager. Minimal for now: it picks the music track and says so in the log; the
// sources, one-shot sounds and volumes come with the sound work.
class AudioAssistant : public engine::MonoBehaviour {
public:
    // The name of the track last started.
    std::string currentTrack;

    // The first enabled AudioAssistant, none when the scene has none.
    static AudioAssistant* Instance();

    // Starts a track drawn at random from the audio configuration's music.
    void PlayRandomMusic();
};
