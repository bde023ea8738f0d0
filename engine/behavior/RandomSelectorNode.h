#pragma once

#include <memory>
#include <vector>

#include "engine/behavior/BehaviorNode.h"

namespace engine {

// Picks one child at random (the engine's random source, equal chances) each time it starts, and runs it.
class RandomSelectorNode : public BehaviorNode {
public:
    void AddChild(std::unique_ptr<BehaviorNode> child) { _children.push_back(std::move(child)); }

protected:
    NodeStatus DoStart() override;
    NodeStatus DoUpdate() override;
    void AbortChildren() override;

private:
    std::vector<std::unique_ptr<BehaviorNode>> _children;
    BehaviorNode* _chosen = nullptr;
};

}  // namespace engine
