/*
 * Runs engine routines in three passes hooked to frame phases, and decides which pass may resume
 * which wait. ArmSpecial turns a fixed-update or end-of-frame wait into a target step or frame,
 * and IsDue later compares the clock with that target. Two markers of the last pass run tell
 * ArmSpecial whether the current step or frame still has its pass ahead. _byOwner lists the
 * routines of each owner, so that a deactivated object or a removed component can have them
 * stopped; Start fills it and OnFinished empties it.
 */
#include "engine/async/CoroutineRunner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

namespace engine {

CoroutineRunner::CoroutineRunner(Engine& engine) : RoutineScheduler(engine) {
    engine.AddPhaseHook(FramePhase::Routines, [this] { RunPass(kMainPass); });
    engine.AddPhaseHook(FramePhase::AfterPhysicsStep, [this] {
        // Set before the pass, so a routine that waits for a fixed update again while it is being
        // resumed is sent to the next step and not back to this one.
        _afterPhysicsStep = _engine.clock().fixedStepCount();
        RunPass(kAfterPhysicsPass);
    });
    engine.AddPhaseHook(FramePhase::EndOfFrame, [this] {
        _endOfFrameFrame = _engine.clock().frameCount();
        RunPass(kEndOfFramePass);
    });
    engine.AddDeactivationListener([this](GameObject& object) { StopTree(object); });
    engine.AddComponentRemovalListener([this](Component& component) { StopAll(component); });
}

CoroutineRunner::~CoroutineRunner() {
    // Done in this destructor because overrides such as OnFinished, and the _byOwner map, are gone
    // once the base destructor runs.
    StopEverything();
}

RoutineHandle CoroutineRunner::Start(MonoBehaviour& owner, Routine routine) {
    GameObject* object = owner.gameObject();
    if (!object || !object->activeInHierarchy()) {
        Debug::LogError("Couldn't start a routine on '" + (object ? object->name() : owner.name()) +
                        "': the object is inactive");
        return {};
    }
    std::shared_ptr<detail::RoutineState> state = Launch(std::move(routine), [&](detail::RoutineState& s) {
        s.owner = Handle<Component>(&owner);
        // The raw address serves as map key and for identity tests, while the handle is what
        // Describe resolves to reach the object.
        s.ownerKey = &owner;
        _byOwner[&owner].push_back(s.shared_from_this());
    });
    return RoutineHandle(state);
}

void CoroutineRunner::Stop(const Component& owner, const RoutineHandle& handle) {
    std::shared_ptr<detail::RoutineState> state = handle.state();
    if (!state || state->scheduler != this || state->ownerKey != &owner) return;
    RoutineScheduler::Stop(*state);
}

void CoroutineRunner::StopAll(const Component& owner) {
    auto it = _byOwner.find(&owner);
    if (it == _byOwner.end()) return;
    // Stopping edits the list; routines stopped from inside their own step end at their next wait.
    const std::vector<std::shared_ptr<detail::RoutineState>> owned = it->second;
    for (const auto& state : owned)
        RoutineScheduler::Stop(*state);
}

void CoroutineRunner::StopTree(GameObject& root) {
    // An object's own routines stop before those of its children, and the recursion covers the
    // whole subtree.
    for (const auto& component : root.components())
        StopAll(*component);
    Transform* t = root.transform();
    for (int i = 0; i < t->childCount(); ++i)
        StopTree(*t->GetChild(i)->gameObject());
}

int64_t CoroutineRunner::HomeTick(const detail::RoutineState& /*state*/) const {
    return _engine.clock().frameCount();
}

bool CoroutineRunner::IsDue(const detail::RoutineState& state, int pass) const {
    const detail::PendingWait& wait = state.wait;
    switch (wait.kind) {
        case detail::WaitKind::FixedUpdate:
            return pass == kAfterPhysicsPass && _engine.clock().fixedStepCount() >= wait.target;
        case detail::WaitKind::EndOfFrame:
            return pass == kEndOfFramePass && _engine.clock().frameCount() >= wait.target;
        default:
            return pass == kMainPass && WaitOver(wait, _engine.clock().frameCount());
    }
}

void CoroutineRunner::ArmSpecial(detail::RoutineState& /*state*/, detail::PendingWait& wait) {
    const Clock& clock = _engine.clock();
    if (wait.kind == detail::WaitKind::FixedUpdate) {
        // Inside a step whose after-physics pass is still to come, that pass is the one.
        const int64_t step = clock.fixedStepCount();
        // With the last pass at step 6, a wait armed inside step 7 targets 7. Once the pass of
        // step 7 has begun, or outside a step, it targets 8.
        wait.target = clock.inFixedStep() && _afterPhysicsStep != step ? step : step + 1;
    } else if (wait.kind == detail::WaitKind::EndOfFrame) {
        const int64_t frame = clock.frameCount();
        // In frame 40 the target is 40 until that frame's last pass begins, and 41 from then on.
        wait.target = _endOfFrameFrame == frame ? frame + 1 : frame;
    }
}

void CoroutineRunner::OnFinished(detail::RoutineState& state) {
    auto it = _byOwner.find(state.ownerKey);
    if (it == _byOwner.end()) return;
    auto& owned = it->second;
    owned.erase(std::remove_if(owned.begin(), owned.end(), [&](const auto& s) { return s.get() == &state; }),
                owned.end());
    // An owner's entry goes with its last routine, so the map holds no empty lists.
    if (owned.empty()) _byOwner.erase(it);
}

std::string CoroutineRunner::Describe(const detail::RoutineState& state) const {
    const Component* owner = state.owner.get();
    const GameObject* object = owner ? owner->gameObject() : nullptr;
    return object ? "the routine on '" + object->name() + "'" : "a routine";
}

}  // namespace engine
