/*
 * Simulates playback by counting time. Play and PlayOneShot note the start frame, write a log
 * record and call Track, which puts the source on AudioSystem's list; the system then calls
 * Advance once a frame until isPlaying turns false. The main play and the one-shots keep separate
 * times but share one pause flag and one pitch.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Float sums of frame times fall a hair short of a clip's length; this keeps the end on its frame.
constexpr double kEndTolerance = 1e-6;
}  // namespace

const TypeRegistration<AudioSource> AudioSource::_registration("AudioSource", [](auto& t) {
    t.template Base<Component>();
    t.Field("clip", &AudioSource::_clip)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("loop", &AudioSource::loop)
        .Field("spatialBlend", &AudioSource::_spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
});

void AudioSource::Awake() {
    // Scene data may hold anything; the setters keep the ranges.
    SetVolume(_volume);
    SetPitch(_pitch);
    SetSpatialBlend(_spatialBlend);
}

// Setting the same clip again leaves a running play alone. One-shots are kept, as they hold their
// own clip pointers.
void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip) return;
    _clip = clip;
    _playing = false;
    _paused = false;
    _time = 0.0;
}

void AudioSource::SetVolume(float volume) {
    // NaN is handled before the clamp, since comparisons with it are false and could let it
    // through.
    _volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 1.0f : Mathf::Clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::isnan(blend) ? 0.0f : Mathf::Clamp01(blend);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string(what) + " on the disabled audio source of \"" +
                      (gameObject() ? gameObject()->name() : std::string("?")) + "\": nothing plays");
    return false;
}

// Clearing the pause flag also lets paused one-shots run on.
void AudioSource::Play() {
    if (!_clip || !CanPlay("Play")) return;
    _playing = true;
    _paused = false;
    _time = 0.0;
    _startFrame = Engine::Current().clock().frameCount();
    Record(_clip, _volume, false);
    Track();
}

// On a paused source the one-shot is logged and queued, but its time stands still until UnPause or
// Play.
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot")) return;
    _oneShots.push_back({clip, 0.0, Engine::Current().clock().frameCount()});
    // Negative scales count as 0, and so does NaN because 0.0f is the first argument of max. There
    // is no upper limit: volume 0.5 at scale 3 is logged as 1.5.
    Record(clip, _volume * std::max(0.0f, volumeScale), true);
    Track();
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    // An idle source ignores Pause; otherwise a later PlayOneShot would be held back by a leftover
    // flag.
    if (_playing || !_oneShots.empty()) _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    // AudioSystem dropped the source if a tick passed while it was paused, so it must be listed
    // again.
    Track();
}

bool AudioSource::isPlaying() const {
    return !_paused && (_playing || !_oneShots.empty());
}

// Without a clip the range is empty and the time becomes 0.
void AudioSource::SetTime(float seconds) {
    const double length = _clip ? _clip->length() : 0.0;
    _time = std::clamp(static_cast<double>(seconds), 0.0, length);
}

void AudioSource::OnDisable() {
    // A source switched off falls silent and does not pick up again when switched back on.
    Stop();
}

double AudioSource::Progress(double seconds) const {
    // Backwards playback takes as long as forwards; only the amount of clip covered matters here.
    return seconds * std::fabs(static_cast<double>(_pitch));
}

// A 0.18 s clip at pitch 1 with 0.06 s frames skips its start frame, then reaches 0.06, 0.12 and
// 0.18 and ends on the third advance. Pitch -2 covers 0.12 s a frame and ends on the second. At
// pitch 0 the step is 0, so a clip with any real length does not end by itself.
void AudioSource::Advance(double seconds, int64_t frame) {
    if (_paused) return;
    const double step = Progress(seconds);
    if (_playing && _startFrame != frame && _clip) {
        const double length = _clip->length();
        _time += step;
        if (loop) {
            // Keeps the overshoot: in a 1 s loop, 0.95 plus 0.1 gives 0.05, so the loop does not
            // drift. A zero length is left out because fmod by 0 gives NaN.
            if (length > 0.0) _time = std::fmod(_time, length);
        } else if (_time + kEndTolerance >= length) {
            _playing = false;
            _time = 0.0;
        }
    }
    for (OneShot& shot : _oneShots)
        if (shot.startFrame != frame) shot.time += step;
    // The start frame is tested again so that even a zero-length one-shot counts as playing during
    // the frame it began in. `loop` has no effect on one-shots.
    std::erase_if(_oneShots, [frame](const OneShot& s) {
        return s.startFrame != frame && s.time + kEndTolerance >= s.clip->length();
    });
}

// Copies the values at the moment the play starts; later changes of volume, pitch or position do
// not alter the record.
void AudioSource::Record(AudioClip* clip, float volume, bool oneShot) {
    Engine& engine = Engine::Current();
    AudioPlayRecord record;
    record.time = engine.clock().time();
    record.unscaledTime = engine.clock().unscaledTime();
    record.frame = engine.clock().frameCount();
    record.source = gameObject() ? gameObject()->name() : std::string();
    record.clip = clip->name();
    record.volume = volume;
    record.pitch = _pitch;
    record.position = transform() ? transform()->position() : Vector3::zero();
    record.oneShot = oneShot;
    record.loop = oneShot ? false : loop;
    engine.Service<AudioLog>().Record(std::move(record));
}

void AudioSource::Track() {
    // A second entry in the list would advance the source twice per frame.
    if (_tracked) return;
    Engine::Current().Service<AudioSystem>().Track(this);
}

}  // namespace engine
