#pragma once

#include "engine/behavior/BehaviorNode.h"

namespace engine {

// A node that tests something. Inside a sequence or selector it starts, answers IsTrue as Success or
// Failure and ends in the same tick; as the guard of a priority-selector branch, OnStart and OnEnd
// frame the time the selector watches it and IsTrue is asked on every tick.
class ConditionNode : public BehaviorNode {
public:
    virtual bool IsTrue() = 0;
    virtual void OnStart() {}
    virtual void OnEnd() {}

protected:
    NodeStatus DoStart() final {
        OnStart();
        return IsTrue() ? NodeStatus::Success : NodeStatus::Failure;
    }
    NodeStatus DoUpdate() final { return IsTrue() ? NodeStatus::Success : NodeStatus::Failure; }
    void DoEnd() final { OnEnd(); }
};

}  // namespace engine
