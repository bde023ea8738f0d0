/*
 * Ticks the joined components in the engine's Animation phase and delivers animation events by
 * method name. Join and Leave reach the current engine's system, which keeps the entries in
 * joining order. Ticks and event methods can change or destroy components, so both walks go over a
 * copy and check a handle before each call.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/IAnimationTicked.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
    // The hook captures `this`, so the system has to live for as long as the engine may run the
    // hook.
    engine.AddPhaseHook(FramePhase::Animation, [this] { Tick(); });
}

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Join(Component& component, IAnimationTicked& ticked) {
    Engine::Current().Service<AnimationSystem>().Add(component, ticked);
}

void AnimationSystem::Leave(Component& component) {
    // With no engine or no system there is no entry to remove, and Leave does nothing.
    if (Engine* engine = Engine::TryCurrent())
        if (auto* system = engine->FindService<AnimationSystem>()) system->Remove(component);
}

void AnimationSystem::Add(Component& component, IAnimationTicked& ticked) {
    // Joining twice keeps the first entry and its place in the order.
    for (const Entry& e : _entries)
        if (e.component.get() == &component) return;
    _entries.push_back({Handle<Component>(&component), &ticked});
}

void AnimationSystem::Remove(Component& component) {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [&component](const Entry& e) {
                                      // Entries whose component is already gone are dropped along
                                      // with the one that leaves.
                                      return !e.component || e.component.get() == &component;
                                  }),
                   _entries.end());
}

void AnimationSystem::Tick() {
    const float dt = static_cast<float>(_engine.clock().deltaTime());
    // Events may enable, disable or destroy animated components: walk a snapshot.
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& e : snapshot) {
        Component* c = e.component.get();
        // `ticked` is a plain pointer, so it is used only after the handle shows that its
        // component still exists. A component that joins during the walk is first ticked in the
        // next pass.
        if (c && c->isActiveAndEnabled()) e.ticked->AnimationTick(dt);
    }
}

void AnimationSystem::SendToObject(GameObject& target, const std::string& method, const MethodArg& argument) {
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target.components())
        receivers.emplace_back(c.get());
    const TypeRegistry& registry = TypeRegistry::Instance();
    bool received = false;
    // The |= calls Invoke on every component still alive, even after one has received the event.
    for (const Handle<Component>& h : receivers)
        if (Component* c = h.get()) received |= registry.Invoke(*c, method, argument);
    if (!received)
        WarnOnce("method:" + method,
                 "animation event " + method + " has no receiver on \"" + target.name() + "\"");
}

void AnimationSystem::WarnOnce(const std::string& key, const std::string& message) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Debug::LogWarning(message);
        return;
    }
    // insert reports true only for a new key, which makes the warning appear once per system.
    // Without an engine nothing remembers the key, so the branch above warns on each call.
    if (engine->Service<AnimationSystem>()._warned.insert(key).second) Debug::LogWarning(message);
}

}  // namespace engine
