#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// The layers of one animated object and their evaluation. A step advances fades and times, then
// fires every event passed in it (clip events, the play's events, end events) in time order across
// all layers. The frame steps a graph unless it is paused; Evaluate(dt) steps it by hand either way.
class AnimationGraph {
public:
    explicit AnimationGraph(GameObject* owner = nullptr);
    ~AnimationGraph();
    AnimationGraph(const AnimationGraph&) = delete;
    AnimationGraph& operator=(const AnimationGraph&) = delete;

    // The object whose components receive clip events by name.
    GameObject* owner() const { return _owner.get(); }
    void SetOwner(GameObject* owner) { _owner = owner; }

    // Made on first use, with every layer below it; a negative index is reported and gives null.
    AnimationLayer* Layer(int index);
    int layerCount() const { return static_cast<int>(_layers.size()); }

    bool isPaused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }

    // Advances by `deltaTime` seconds (0 evaluates the pose as it is and fires nothing).
    void Evaluate(float deltaTime);

private:
    Handle<GameObject> _owner;
    std::vector<std::unique_ptr<AnimationLayer>> _layers;
    bool _paused = false;
};

}  // namespace engine
