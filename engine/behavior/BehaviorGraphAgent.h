#pragma once

#include <memory>
#include <string>

#include "engine/behavior/BehaviorGraph.h"
#include "engine/behavior/BehaviorNode.h"
#include "engine/behavior/Blackboard.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

// Runs one behaviour graph for one character. It never ticks by itself: its owner calls Tick with the
// elapsed time it wants the nodes to see. A disabled agent (or one on an inactive object) ignores
// ticks and keeps its place; Restart aborts the running nodes (OnEnd) and the next tick starts again
// from the root. Destroying the agent ends nothing.
class BehaviorGraphAgent : public MonoBehaviour {
public:
    std::string graph;  // asset name under assets/graphs/

    void Awake() override;

    // Builds the named graph (false, with the reason logged, when it cannot be read).
    bool SetGraph(const std::string& name);
    bool SetGraph(std::shared_ptr<const BehaviorGraph> definition);

    void Tick(float deltaTime);
    void Restart();

    Blackboard& blackboard() { return _blackboard; }
    template <class T>
    bool SetVariable(const std::string& name, T value) {
        return _blackboard.Set<T>(name, std::move(value));
    }
    template <class T>
    T GetVariable(const std::string& name, T fallback = T{}) const {
        return _blackboard.Get<T>(name, fallback);
    }

    bool hasGraph() const { return _root != nullptr; }
    bool isRunning() const;
    BehaviorNode* root() const { return _root.get(); }

private:
    std::shared_ptr<const BehaviorGraph> _definition;
    std::unique_ptr<BehaviorNode> _root;
    Blackboard _blackboard;
    GraphContext _context;
    bool _finished = false;
};

}  // namespace engine
