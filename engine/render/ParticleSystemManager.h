#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleCollisionProbe.h"

namespace engine {

class ParticleSystem;

// Moves every enabled particle system on after LateUpdate, then hands out the frame's particle hits.
class ParticleSystemManager : public EngineService {
public:
    explicit ParticleSystemManager(Engine& engine);
    ~ParticleSystemManager() override;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    int count() const { return static_cast<int>(_systems.size()); }

    void SetCollisionProbe(ParticleCollisionProbe probe) { _probe = std::move(probe); }
    const ParticleCollisionProbe& collisionProbe() const { return _probe; }

    void Tick();

private:
    Engine& _engine;
    Engine::HookId _hook;
    std::vector<Handle<ParticleSystem>> _systems;
    ParticleCollisionProbe _probe;
};

}  // namespace engine
