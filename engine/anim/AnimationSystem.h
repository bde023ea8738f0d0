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

    // Components add themselves when enabled and leave when disabled.
    void Add(Component& component, IAnimationTicked& ticked);
    void Remove(Component& component);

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
    void Tick();

    Engine& _engine;
    std::vector<Entry> _entries;
    std::set<std::string> _warned;
};

}  // namespace engine
