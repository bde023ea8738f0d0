#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/MethodArg.h"

namespace engine {

class Component;
class GameObject;
class IAnimationTicked;

// Advances animators, clip players, timelines and skeletal graphics in the frame's animation pass,
// by scaled time, in the order they were enabled.
class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    // Components join the current engine's pass when enabled and leave it when disabled; leaving
    // is safe while the engine is being torn down.
    static void Join(Component& component, IAnimationTicked& ticked);
    static void Leave(Component& component);

    // Calls `method` on every component of `target` that has it; a method nobody has is reported
    // once per name.
    static void SendToObject(GameObject& target, const std::string& method, const MethodArg& argument);
    // A warning once per key, for names that do not exist.
    static void WarnOnce(const std::string& key, const std::string& message);

private:
    struct Entry {
        Handle<Component> component;
        IAnimationTicked* ticked;
    };
    void Add(Component& component, IAnimationTicked& ticked);
    void Remove(Component& component);
    void Tick();

    Engine& _engine;
    std::vector<Entry> _entries;
    std::set<std::string> _warned;
};

}  // namespace engine
