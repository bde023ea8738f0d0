/*
 * Keeps the running flag and status of a node in step with the DoStart, DoUpdate and DoEnd hooks.
 */
#include "engine/behavior/BehaviorNode.h"

#include "engine/behavior/BehaviorGraphAgent.h"

namespace engine {

NodeStatus BehaviorNode::Start() {
    _running = true;
    _status = NodeStatus::Running;
    const NodeStatus s = DoStart();
    return s == NodeStatus::Running ? s : Finish(s);
}

NodeStatus BehaviorNode::Update() {
    if (!_running) return _status;
    const NodeStatus s = DoUpdate();
    return s == NodeStatus::Running ? s : Finish(s);
}

void BehaviorNode::Abort() {
    if (!_running) return;
    AbortChildren();
    _running = false;
    _status = NodeStatus::Failure;
    DoEnd();
}

NodeStatus BehaviorNode::Finish(NodeStatus s) {
    _running = false;
    _status = s;
    // Runs after the flag is cleared, so an Abort called from DoEnd returns at once and cannot end
    // the node twice.
    DoEnd();
    return s;
}

GameObject* BehaviorNode::gameObject() const {
    BehaviorGraphAgent* a = agent();
    return a ? a->gameObject() : nullptr;
}

}  // namespace engine
