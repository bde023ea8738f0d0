/*
 * Updates the virtual cameras and brains from a hook on the engine's CameraBrain phase, and
 * decides which camera is live. Both are held by handles that can go null, so lookups test them
 * and Tick clears them out. Camera states are updated before the brains run, so that brains see
 * this frame's poses.
 */
#include "engine/render/VirtualCameraSystem.h"

#include <algorithm>

#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

VirtualCameraSystem::VirtualCameraSystem(Engine& engine) : _engine(engine) {
    _hook = engine.AddPhaseHook(FramePhase::CameraBrain, [this] { Tick(); });
}

VirtualCameraSystem::~VirtualCameraSystem() {
    // The hook captures this object, so it must not outlive it.
    _engine.RemovePhaseHook(_hook);
}

void VirtualCameraSystem::Activate(VirtualCamera* camera) {
    // Numbered anew even when already listed, so a camera activated again wins ties.
    camera->_activationOrder = _nextActivation++;
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}

void VirtualCameraSystem::Deactivate(VirtualCamera* camera) {
    std::erase_if(_cameras, [camera](const Handle<VirtualCamera>& h) { return !h || h.get() == camera; });
}

void VirtualCameraSystem::AddBrain(CameraBrain* brain) {
    if (std::find(_brains.begin(), _brains.end(), brain) == _brains.end()) _brains.push_back(brain);
}

void VirtualCameraSystem::RemoveBrain(CameraBrain* brain) {
    std::erase_if(_brains, [brain](const Handle<CameraBrain>& h) { return !h || h.get() == brain; });
}

VirtualCamera* VirtualCameraSystem::Live() const {
    VirtualCamera* best = nullptr;
    for (const Handle<VirtualCamera>& h : _cameras) {
        VirtualCamera* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Priorities 10, 20, 20 with orders 3, 1, 2 give the third camera: 20 beats 10, then order
        // 2 beats 1.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

void VirtualCameraSystem::Tick() {
    std::erase_if(_cameras, [](const Handle<VirtualCamera>& h) { return !h; });
    std::erase_if(_brains, [](const Handle<CameraBrain>& h) { return !h; });
    // Snapshots: a brain or camera may switch cameras from the calls below.
    const std::vector<Handle<VirtualCamera>> cameras = _cameras;
    // Each is tested just before its call, since an earlier call in the loop may have destroyed or
    // disabled it.
    for (const Handle<VirtualCamera>& h : cameras)
        if (h && h->isActiveAndEnabled()) h->UpdateState();
    const std::vector<Handle<CameraBrain>> brains = _brains;
    for (const Handle<CameraBrain>& h : brains)
        if (h && h->isActiveAndEnabled()) h->ManualUpdate();
}

}  // namespace engine
