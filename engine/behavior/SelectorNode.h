#pragma once

#include "engine/behavior/CompositeNode.h"

namespace engine {

// Tries its children one after another; succeeds as soon as one succeeds, fails when all have.
class SelectorNode : public CompositeNode {
public:
    SelectorNode() : CompositeNode(NodeStatus::Success) {}
};

}  // namespace engine
