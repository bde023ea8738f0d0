/*
 * Holds at most one running branch, whose index is in _current. TryFrom searches downward for a
 * branch to start, and DoUpdate first lets higher branches take over, then ticks the running one.
 */
#include "engine/behavior/PrioritySelectorNode.h"

namespace engine {

bool PrioritySelectorNode::GuardHolds(Branch& branch) {
    for (const auto& condition : branch.conditions) {
        if (!condition->IsTrue()) return false;
    }
    return true;
}

NodeStatus PrioritySelectorNode::DoStart() {
    // Conditions of all branches are started, even of those not tried yet, because later ticks may
    // ask them; DoEnd ends the same set.
    for (Branch& b : _branches)
        for (const auto& condition : b.conditions)
            condition->OnStart();
    return TryFrom(0);
}

NodeStatus PrioritySelectorNode::TryFrom(size_t first) {
    for (size_t k = first; k < _branches.size(); ++k) {
        Branch& b = _branches[k];
        if (!b.node || !GuardHolds(b)) continue;
        const NodeStatus s = b.node->Start();
        if (s == NodeStatus::Running) {
            _current = static_cast<int>(k);
            return s;
        }
        if (s == NodeStatus::Success) {
            _current = -1;
            return s;
        }
    }
    _current = -1;
    return NodeStatus::Failure;
}

NodeStatus PrioritySelectorNode::DoUpdate() {
    // _current is a real index here, since TryFrom returns Running only after setting it.
    const size_t running = static_cast<size_t>(_current);
    for (size_t k = 0; k < running; ++k) {
        Branch& higher = _branches[k];
        if (!higher.aborts || !higher.node || !GuardHolds(higher)) continue;
        _branches[running].node->Abort();
        // The search asks the guards again from k on; if the higher node fails at once, lower
        // branches are tried, the aborted one included.
        return TryFrom(k);
    }
    const NodeStatus s = _branches[running].node->Update();
    if (s == NodeStatus::Running) return s;
    if (s == NodeStatus::Success) {
        _current = -1;
        return s;
    }
    return TryFrom(running + 1);
}

void PrioritySelectorNode::DoEnd() {
    _current = -1;
    for (Branch& b : _branches)
        for (const auto& condition : b.conditions)
            condition->OnEnd();
}

void PrioritySelectorNode::AbortChildren() {
    if (_current >= 0) _branches[static_cast<size_t>(_current)].node->Abort();
}

}  // namespace engine
