#include "engine/behavior/RepeatNode.h"

namespace engine {

NodeStatus RepeatNode::DoStart() {
    _runs = 0;
    _restartNext = false;
    if (!_child || count == 0) return NodeStatus::Success;
    return After(_child->Start());
}

NodeStatus RepeatNode::DoUpdate() {
    if (_restartNext) {
        _restartNext = false;
        return After(_child->Start());
    }
    return After(_child->Update());
}

// A child that finishes every tick would spin for ever inside one tick; it restarts on the next.
NodeStatus RepeatNode::After(NodeStatus childStatus) {
    if (childStatus == NodeStatus::Running) return NodeStatus::Running;
    ++_runs;
    if (count > 0 && _runs >= count) return NodeStatus::Success;
    _restartNext = true;
    return NodeStatus::Running;
}

void RepeatNode::AbortChildren() {
    if (_child) _child->Abort();
}

}  // namespace engine
