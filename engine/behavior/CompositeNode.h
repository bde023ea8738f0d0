#pragma once

#include <memory>
#include <vector>

#include "engine/behavior/BehaviorNode.h"

namespace engine {

// A node that runs child nodes in order: a sequence until one fails, a selector until one succeeds.
class CompositeNode : public BehaviorNode {
public:
    void AddChild(std::unique_ptr<BehaviorNode> child) { _children.push_back(std::move(child)); }
    const std::vector<std::unique_ptr<BehaviorNode>>& children() const { return _children; }

protected:
    // Sequence: stop on Failure; selector: stop on Success.
    explicit CompositeNode(NodeStatus stopOn) : _stopOn(stopOn) {}
    NodeStatus DoStart() override;
    NodeStatus DoUpdate() override;
    void AbortChildren() override;

private:
    // Goes on from the current child after it finished with `last`.
    NodeStatus Advance(NodeStatus last);

    std::vector<std::unique_ptr<BehaviorNode>> _children;
    NodeStatus _stopOn;
    size_t _index = 0;
};

}  // namespace engine
