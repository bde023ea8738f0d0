#pragma once

#include <memory>
#include <vector>

#include "engine/behavior/BehaviorNode.h"
#include "engine/behavior/ConditionNode.h"

namespace engine {

// Branches in priority order, each with guard conditions (all must hold; none means always). It runs
// the first branch whose guards hold and whose node does not fail. While a lower branch runs, the
// guards of every higher branch marked `aborts` are asked again on each tick: when one holds, the
// running branch is aborted (its running nodes get OnEnd) and the higher one starts in that tick.
class PrioritySelectorNode : public BehaviorNode {
public:
    struct Branch {
        std::vector<std::unique_ptr<ConditionNode>> conditions;
        std::unique_ptr<BehaviorNode> node;
        bool aborts = false;
    };

    void AddBranch(Branch branch) { _branches.push_back(std::move(branch)); }
    const std::vector<Branch>& branches() const { return _branches; }
    // The branch running now, or -1.
    int currentBranch() const { return _current; }

protected:
    NodeStatus DoStart() override;
    NodeStatus DoUpdate() override;
    void DoEnd() override;
    void AbortChildren() override;

private:
    bool GuardHolds(Branch& branch);
    NodeStatus TryFrom(size_t first);

    std::vector<Branch> _branches;
    int _current = -1;
};

}  // namespace engine
