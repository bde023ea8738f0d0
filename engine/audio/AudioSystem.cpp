/*
 * Drives playback once a frame and keeps the list of enabled listeners. A hook on the Audio phase
 * runs Tick, which advances the tracked sources and drops those no longer playing. The `_tracked`
 * flag on each source mirrors its place in the list, so the two must change together.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
    _hook = engine.AddPhaseHook(FramePhase::Audio, [this] { Tick(); });
}

AudioSystem::~AudioSystem() {
    // The hook captures `this`, so it must not outlive the system.
    _engine.RemovePhaseHook(_hook);
}

// Does not check for duplicates; AudioSource::Track tests the flag first.
void AudioSystem::Track(AudioSource* source) {
    source->_tracked = true;
    _sources.push_back(source);
}

void AudioSystem::Tick() {
    const double delta = _engine.clock().unscaledDeltaTime();
    const int64_t frame = _engine.clock().frameCount();
    // Compacts in place: if B of A, B, C has finished, C moves into B's slot and the list shrinks
    // to 2. `kept` never passes `i`, so no unread entry is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < _sources.size(); ++i) {
        AudioSource* source = _sources[i].get();
        // The source is gone; not copying its handle forward removes it.
        if (!source) continue;
        source->Advance(delta, frame);
        // Paused and finished sources leave the list; UnPause and Play put them back.
        if (source->isPlaying()) {
            _sources[kept++] = _sources[i];
        } else {
            source->_tracked = false;
        }
    }
    _sources.resize(kept);
}

void AudioSystem::AddListener(AudioListener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    // Also clears out handles whose listener no longer exists.
    std::erase_if(_listeners,
                  [listener](const Handle<AudioListener>& h) { return !h || h.get() == listener; });
}

// The list is in order of enabling, so the listener enabled earliest wins.
AudioListener* AudioSystem::listener() const {
    for (const Handle<AudioListener>& h : _listeners)
        if (h && h->isActiveAndEnabled()) return h.get();
    return nullptr;
}

}  // namespace engine
