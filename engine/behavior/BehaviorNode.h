#pragma once

#include "engine/behavior/NodeStatus.h"

namespace engine {

class Blackboard;
class BehaviorGraphAgent;
class GameObject;

// What the nodes of one agent's graph share: the agent, its blackboard and the tick's elapsed time.
struct GraphContext {
    BehaviorGraphAgent* agent = nullptr;
    Blackboard* blackboard = nullptr;
    float deltaTime = 0.0f;
};

// A node of a behaviour graph. The runtime starts a node, updates it on later ticks while it runs,
// and ends it once when it finishes or is aborted.
class BehaviorNode {
public:
    virtual ~BehaviorNode() = default;

    NodeStatus Start();
    NodeStatus Update();
    // Stops a running node: its running children first, then its own end.
    void Abort();

    bool isRunning() const { return _running; }
    NodeStatus status() const { return _status; }

    void SetContext(GraphContext* context) { _context = context; }
    BehaviorGraphAgent* agent() const { return _context ? _context->agent : nullptr; }
    GameObject* gameObject() const;
    Blackboard* blackboard() const { return _context ? _context->blackboard : nullptr; }
    // The elapsed time the owner passed to this tick.
    float deltaTime() const { return _context ? _context->deltaTime : 0.0f; }

protected:
    virtual NodeStatus DoStart() = 0;
    virtual NodeStatus DoUpdate() = 0;
    virtual void DoEnd() {}
    virtual void AbortChildren() {}

private:
    NodeStatus Finish(NodeStatus status);

    GraphContext* _context = nullptr;
    NodeStatus _status = NodeStatus::Failure;
    bool _running = false;
};

}  // namespace engine
