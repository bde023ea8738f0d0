#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class VirtualCamera;
class CameraBrain;

// Knows the enabled virtual cameras and the brains, and updates them after LateUpdate: first every
// camera's state, then each brain picks its live camera and blends.
class VirtualCameraSystem : public EngineService {
public:
    explicit VirtualCameraSystem(Engine& engine);
    ~VirtualCameraSystem() override;

    void Activate(VirtualCamera* camera);
    void Deactivate(VirtualCamera* camera);
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);

    // Highest priority, ties to the latest enabled; null when none is enabled.
    VirtualCamera* Live() const;
    const std::vector<Handle<VirtualCamera>>& cameras() const { return _cameras; }

    void Tick();

private:
    Engine& _engine;
    Engine::HookId _hook;
    int64_t _nextActivation = 1;
    std::vector<Handle<VirtualCamera>> _cameras;
    std::vector<Handle<CameraBrain>> _brains;
};

}  // namespace engine
