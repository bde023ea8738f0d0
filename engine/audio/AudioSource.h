#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
template <class T>
class TypeRegistration;

// Plays clips. Nothing is heard headless, but a play lasts exactly as long as it would: its time runs
// on unscaled frame time times the pitch (advanced after the frame's destroys), and a play that does
// not loop stops at the clip's end. One-shots run beside the main play and count as playing too.
class AudioSource : public Component {
public:
    bool loop = false;
    // Positional settings, kept as data: headless nothing is attenuated.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    AudioClip* clip() const { return _clip; }
    // A different clip stops the main play, as swapping the clip of a playing source does.
    void SetClip(AudioClip* clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);  // clamped to -3..3
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);  // 0 flat .. 1 fully positional

    // Starts the clip from its beginning (restarting it when it plays); nothing without a clip.
    void Play();
    // Stops the main play and every one-shot; time goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once beside the main play, at the source's volume times `volumeScale`.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // The main play or any one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;
    // Seconds into the main play's clip.
    float time() const { return static_cast<float>(_time); }
    void SetTime(float seconds);

    void Awake() override;
    void OnDisable() override;

    // Moves playback on by `seconds` of unscaled time; plays started in frame `frame` wait for the next.
    void Advance(double seconds, int64_t frame);

private:
    struct OneShot {
        AudioClip* clip;
        double time;
        int64_t startFrame;
    };

    static const TypeRegistration<AudioSource> _registration;

    bool CanPlay(const char* what) const;
    void Record(AudioClip* clip, float volume, bool oneShot);
    void Track();
    double Progress(double seconds) const;

    friend class AudioSystem;

    AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _spatialBlend = 0.0f;
    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
    int64_t _startFrame = -1;
    std::vector<OneShot> _oneShots;
    bool _tracked = false;  // in the audio system's list of sources to advance
};

}  // namespace engine
