#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Blackboard;
class BehaviorNode;
struct GraphContext;

// A behaviour-graph asset (assets/graphs/<name>.json), read and checked once, shared by every agent
// that runs it; each agent builds its own nodes from it.
//
// {"blackboard": [{"name": "Npc", "type": "NpcController"}, {"name": "Speed", "type": "float", "value": 2}],
//  "repeat": true,
//  "root": {"type": "PrioritySelector", "branches": [
//     {"conditions": [{"type": "HasStatusEffect"}], "aborts": true, "node": {"type": "ProcessBadEffect"}},
//     {"node": {"type": "Sequence", "children": [{"type": "ChooseActivity"}, {"type":
//     "ProcessActivity"}]}}]}}
//
// Node "type" is Sequence, Selector, PrioritySelector, Repeat (with "node" and an optional "count") or a
// registered node id; a registered node may map its inputs to variables ("inputs": {"Npc": "Npc"}; an
// unmapped input uses the variable of its own name) and set its fields ("fields": {...}). Variable types
// bool, int, float, string, Vector3, GameObject and GameObjects take a "value"; any other type name is
// filled in by the agent's owner. "repeat" (default true) starts the root again after it finishes.
class BehaviorGraph {
public:
    struct NodeDef;
    struct Variable {
        std::string name;
        std::string type;
        nlohmann::json value;
    };

    // Null when the graph has a fault (each is logged with the file and the place).
    static std::shared_ptr<const BehaviorGraph> FromJson(const nlohmann::json& data, const std::string& file);
    // The named graph asset of the current engine, read once; null when it is missing or faulty.
    static std::shared_ptr<const BehaviorGraph> Load(const std::string& name);

    std::unique_ptr<BehaviorNode> Instantiate(GraphContext& context) const;
    void DeclareVariables(Blackboard& blackboard) const;
    bool repeat() const { return _repeat; }
    const std::vector<Variable>& variables() const { return _variables; }

private:
    std::shared_ptr<NodeDef> _root;
    std::vector<Variable> _variables;
    bool _repeat = true;
};

}  // namespace engine
