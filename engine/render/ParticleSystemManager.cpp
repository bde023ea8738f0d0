/*
 * Keeps the list of enabled particle systems and moves them on once a frame from an engine phase
 * hook, in two passes: all systems simulate first, then all deliver their hits.
 */
#include "engine/render/ParticleSystemManager.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSystemManager::ParticleSystemManager(Engine& engine) : _engine(engine) {
    _hook = engine.AddPhaseHook(FramePhase::CameraBrain, [this] { Tick(); });
}

ParticleSystemManager::~ParticleSystemManager() {
    // The hook's lambda holds this, so it must not outlive the manager.
    _engine.RemovePhaseHook(_hook);
}

void ParticleSystemManager::Add(ParticleSystem* system) {
    // A duplicate entry would simulate the system twice a frame.
    if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void ParticleSystemManager::Remove(ParticleSystem* system) {
    std::erase_if(_systems, [system](const Handle<ParticleSystem>& h) { return !h || h.get() == system; });
}

void ParticleSystemManager::Tick() {
    std::erase_if(_systems, [](const Handle<ParticleSystem>& h) { return !h; });
    // Stop actions and hit callbacks may switch systems off or make new ones.
    const std::vector<Handle<ParticleSystem>> systems = _systems;
    const Clock& clock = _engine.clock();
    for (const Handle<ParticleSystem>& h : systems) {
        // Tested per system because an earlier one's stop action may have switched this one off
        // during the same pass.
        if (!h || !h->isActiveAndEnabled()) continue;
        if (h->useUnscaledTime)
            h->Simulate(clock.unscaledTime(), clock.unscaledDeltaTime());
        else
            h->Simulate(clock.time(), clock.deltaTime());
    }
    for (const Handle<ParticleSystem>& h : systems)
        if (h) h->DeliverCollisions();
}

}  // namespace engine
