#pragma once

#include <memory>

#include "engine/behavior/BehaviorNode.h"

namespace engine {

// Runs its child again each time it finishes (whatever the result), starting it anew on the next
// tick; with a count, succeeds after that many runs. A count below 0 repeats for ever.
class RepeatNode : public BehaviorNode {
public:
    int count = -1;

    void SetChild(std::unique_ptr<BehaviorNode> child) { _child = std::move(child); }
    BehaviorNode* child() const { return _child.get(); }

protected:
    NodeStatus DoStart() override;
    NodeStatus DoUpdate() override;
    void AbortChildren() override;

private:
    NodeStatus After(NodeStatus childStatus);

    std::unique_ptr<BehaviorNode> _child;
    int _runs = 0;
    bool _restartNext = false;
};

}  // namespace engine
