/*
 * Runs children one at a time through a shared index, so updates and aborts reach the child
 * started last, and Advance moves on when a child ends without deciding the result.
 */
#include "engine/behavior/CompositeNode.h"

namespace engine {

NodeStatus CompositeNode::DoStart() {
    _index = 0;
    if (_children.empty()) return _stopOn == NodeStatus::Failure ? NodeStatus::Success : NodeStatus::Failure;
    return Advance(_children[0]->Start());
}

NodeStatus CompositeNode::DoUpdate() {
    return Advance(_children[_index]->Update());
}

NodeStatus CompositeNode::Advance(NodeStatus last) {
    // Children that finish at once are passed in the same tick.
    while (true) {
        if (last == NodeStatus::Running || last == _stopOn) return last;
        // Past the last child, `last` is the status that never stopped the run: Success for a
        // sequence, Failure for a selector.
        if (++_index >= _children.size()) return last;
        last = _children[_index]->Start();
    }
}

void CompositeNode::AbortChildren() {
    if (_index < _children.size()) _children[_index]->Abort();
}

}  // namespace engine
