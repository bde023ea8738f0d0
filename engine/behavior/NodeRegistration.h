#pragma once

#include <string>
#include <type_traits>

#include "engine/behavior/ActionNode.h"
#include "engine/behavior/BlackboardVariable.h"
#include "engine/behavior/ConditionNode.h"
#include "engine/behavior/NodeRegistry.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// Registers a node type at start-up, in the node's source file:
//   const NodeRegistration<ChaseTargetAction> registration(
//       "ChaseTarget", "ChaseTarget", "[Npc] is chasing target", "Action/Npc",
//       [](auto& n) { n.Input("Npc", &ChaseTargetAction::npc); });
template <class T>
class NodeRegistration {
public:
    using Describe = std::function<void(NodeRegistration<T>&)>;

    NodeRegistration(const std::string& id, const std::string& displayName, const std::string& story,
                     const std::string& category, const Describe& describe = {}) {
        static_assert(std::is_base_of_v<ActionNode, T> || std::is_base_of_v<ConditionNode, T>,
                      "a registered node is an action or a condition");
        NodeInfo info;
        info.id = id;
        info.displayName = displayName;
        info.story = story;
        info.category = category;
        info.kind = std::is_base_of_v<ConditionNode, T> ? NodeInfo::Kind::Condition : NodeInfo::Kind::Action;
        info.make = [] { return std::unique_ptr<BehaviorNode>(new T()); };
        _info = &NodeRegistry::Instance().Add(std::move(info));
        if (describe) describe(*this);
    }

    // A blackboard input; the graph file may map it to a variable of another name.
    template <class V>
    NodeRegistration& Input(const std::string& name, BlackboardVariable<V> T::*member) {
        _info->inputs.push_back(
            {name, [member](BehaviorNode& node, Blackboard& bb, const std::string& variable) {
                 (static_cast<T&>(node).*member).Bind(bb, variable);
             }});
        return *this;
    }

    // A constant set in the graph file.
    template <class F>
    NodeRegistration& Field(const std::string& name, F T::*member) {
        _info->fields.push_back({name,
                                 [member](BehaviorNode& node, const nlohmann::json& j, ReadContext& c) {
                                     FieldCodec<F>::Read(j, static_cast<T&>(node).*member, c);
                                 },
                                 [member](const BehaviorNode& node, WriteContext& c) {
                                     return FieldCodec<F>::Write(static_cast<const T&>(node).*member, c);
                                 }});
        return *this;
    }

private:
    NodeInfo* _info;
};

}  // namespace engine
