#pragma once

#include <memory>

#include "engine/behavior/BehaviorNode.h"

namespace engine {

// Runs one child and turns its result: Inverter swaps success and failure, Succeeder always succeeds,
// Failer always fails. A running child keeps the decorator running.
class DecoratorNode : public BehaviorNode {
public:
    enum class Mode { Inverter, Succeeder, Failer };
    Mode mode = Mode::Inverter;

    void SetChild(std::unique_ptr<BehaviorNode> child) { _child = std::move(child); }

protected:
    NodeStatus DoStart() override { return _child ? Turn(_child->Start()) : Turn(NodeStatus::Success); }
    NodeStatus DoUpdate() override { return _child ? Turn(_child->Update()) : Turn(NodeStatus::Success); }
    void AbortChildren() override {
        if (_child && _child->isRunning()) _child->Abort();
    }

private:
    NodeStatus Turn(NodeStatus status) const {
        if (status == NodeStatus::Running) return status;
        switch (mode) {
            case Mode::Inverter:
                return status == NodeStatus::Success ? NodeStatus::Failure : NodeStatus::Success;
            case Mode::Succeeder:
                return NodeStatus::Success;
            case Mode::Failer:
                return NodeStatus::Failure;
        }
        return status;
    }

    std::unique_ptr<BehaviorNode> _child;
};

}  // namespace engine
