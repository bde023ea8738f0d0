#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"

namespace engine {

class Component;
class MonoBehaviour;

// Engine routines, owned by the component that starts them (MonoBehaviour::StartCoroutine). They resume
// at the Routines phase (fixed-update waits after the physics step, end-of-frame waits at the end of the
// frame) and stop when their object leaves the active hierarchy or their component is removed;
// disabling only the component does not stop them.
class CoroutineRunner : public EngineService, public RoutineScheduler {
public:
    explicit CoroutineRunner(Engine& engine);
    ~CoroutineRunner() override;

    // Refused (error logged, empty handle) when the owner's object is inactive in the hierarchy.
    RoutineHandle Start(MonoBehaviour& owner, Routine routine);
    // Only routines `owner` started; others are left alone.
    void Stop(const Component& owner, const RoutineHandle& handle);
    void StopAll(const Component& owner);

protected:
    int64_t HomeTick(const detail::RoutineState& state) const override;
    bool IsDue(const detail::RoutineState& state, int pass) const override;
    void ArmSpecial(detail::RoutineState& state, detail::PendingWait& wait) override;
    void OnFinished(detail::RoutineState& state) override;
    std::string Describe(const detail::RoutineState& state) const override;

private:
    enum Pass { kMainPass, kAfterPhysicsPass, kEndOfFramePass };

    void StopTree(GameObject& root);

    std::unordered_map<const Component*, std::vector<std::shared_ptr<detail::RoutineState>>> _byOwner;
    int64_t _afterPhysicsStep = -1;  // the fixed step whose after-physics pass ran last
    int64_t _endOfFrameFrame = -1;   // the frame whose end-of-frame pass ran last
};

}  // namespace engine
