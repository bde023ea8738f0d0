/*
 * Starts all children together, stores one result for each, and lets Settle turn the results into
 * the node's own status after every pass.
 */
#include "engine/behavior/ParallelNode.h"

namespace engine {

NodeStatus ParallelNode::DoStart() {
    _results.assign(_children.size(), NodeStatus::Running);
    for (size_t i = 0; i < _children.size(); ++i)
        _results[i] = _children[i]->Start();
    return Settle();
}

NodeStatus ParallelNode::DoUpdate() {
    // A finished child keeps its stored result and is not updated again while the others go on.
    for (size_t i = 0; i < _children.size(); ++i)
        if (_results[i] == NodeStatus::Running) _results[i] = _children[i]->Update();
    return Settle();
}

NodeStatus ParallelNode::Settle() {
    const NodeStatus decisive = policy == Policy::RequireAll ? NodeStatus::Failure : NodeStatus::Success;
    bool anyRunning = false;
    bool decided = false;
    for (NodeStatus s : _results) {
        anyRunning |= s == NodeStatus::Running;
        decided |= s == decisive;
    }
    // A decisive result wins over children still running: under RequireAll, the results Success,
    // Failure, Running abort the third child and return Failure.
    if (decided) {
        AbortChildren();
        return decisive;
    }
    if (anyRunning) return NodeStatus::Running;
    // Nothing decisive happened: all succeeded (RequireAll) or all failed (RequireOne); none is success.
    if (_children.empty()) return NodeStatus::Success;
    return policy == Policy::RequireAll ? NodeStatus::Success : NodeStatus::Failure;
}

void ParallelNode::AbortChildren() {
    for (auto& child : _children)
        if (child->isRunning()) child->Abort();
}

}  // namespace engine
