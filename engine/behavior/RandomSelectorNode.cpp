/*
 * Draws a child at each start and sends later updates and aborts to it through a non-owning
 * pointer; without children it fails.
 */
#include "engine/behavior/RandomSelectorNode.h"

#include "engine/math/Random.h"

namespace engine {

NodeStatus RandomSelectorNode::DoStart() {
    _chosen = nullptr;
    if (_children.empty()) return NodeStatus::Failure;
    _chosen = _children[static_cast<size_t>(Random::Range(0, static_cast<int>(_children.size())))].get();
    return _chosen->Start();
}

NodeStatus RandomSelectorNode::DoUpdate() {
    return _chosen ? _chosen->Update() : NodeStatus::Failure;
}

void RandomSelectorNode::AbortChildren() {
    if (_chosen && _chosen->isRunning()) _chosen->Abort();
}

}  // namespace engine
