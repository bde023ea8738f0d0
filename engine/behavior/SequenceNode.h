#pragma once

#include "engine/behavior/CompositeNode.h"

namespace engine {

// Runs its children one after another; fails as soon as one fails, succeeds when all have.
class SequenceNode : public CompositeNode {
public:
    SequenceNode() : CompositeNode(NodeStatus::Failure) {}
};

}  // namespace engine
