#pragma once

#include "engine/behavior/BehaviorNode.h"

namespace engine {

// A node that does something. OnStart runs when the node starts (Running unless it finishes at once);
// OnUpdate on each later tick while it runs; OnEnd once when it stops, finished or aborted.
class ActionNode : public BehaviorNode {
public:
    virtual NodeStatus OnStart() { return NodeStatus::Running; }
    virtual NodeStatus OnUpdate() { return NodeStatus::Success; }
    virtual void OnEnd() {}

protected:
    NodeStatus DoStart() final { return OnStart(); }
    NodeStatus DoUpdate() final { return OnUpdate(); }
    void DoEnd() final { OnEnd(); }
};

}  // namespace engine
