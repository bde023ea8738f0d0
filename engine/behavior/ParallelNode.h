#pragma once

#include <memory>
#include <vector>

#include "engine/behavior/BehaviorNode.h"

namespace engine {

// Ticks every child each tick. RequireAll: fails as soon as one fails, succeeds when all have succeeded.
// RequireOne: succeeds as soon as one succeeds, fails when all have failed. The others are then aborted.
class ParallelNode : public BehaviorNode {
public:
    enum class Policy { RequireAll, RequireOne };
    Policy policy = Policy::RequireAll;

    void AddChild(std::unique_ptr<BehaviorNode> child) { _children.push_back(std::move(child)); }

protected:
    NodeStatus DoStart() override;
    NodeStatus DoUpdate() override;
    void AbortChildren() override;

private:
    NodeStatus Settle();

    std::vector<std::unique_ptr<BehaviorNode>> _children;
    std::vector<NodeStatus> _results;
};

}  // namespace engine
