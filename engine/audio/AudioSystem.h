#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class AudioSource;
class AudioListener;

// Moves every sounding source on at the end of the frame, after the destroys, by the frame's unscaled
// time: pausing the game clock does not hold a sound. Only sources that play are visited.
class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    void Track(AudioSource* source);
    int trackedCount() const { return static_cast<int>(_sources.size()); }

    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // The first enabled listener, or null.
    AudioListener* listener() const;

    void Tick();

private:
    Engine& _engine;
    Engine::HookId _hook;
    std::vector<Handle<AudioSource>> _sources;
    std::vector<Handle<AudioListener>> _listeners;
};

}  // namespace engine
