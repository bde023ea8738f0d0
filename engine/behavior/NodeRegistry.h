#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class BehaviorNode;
class Blackboard;
class ReadContext;
class WriteContext;

// What the runtime knows of a node type that game code registered: its id (the "type" in graph
// files), the editor's display name, story line and category, how to make one, its blackboard inputs
// and its constant fields.
struct NodeInfo {
    enum class Kind { Action, Condition };

    struct Input {
        std::string name;
        std::function<void(BehaviorNode&, Blackboard&, const std::string& variable)> bind;
    };
    struct Field {
        std::string name;
        std::function<void(BehaviorNode&, const nlohmann::json&, ReadContext&)> read;
        std::function<nlohmann::json(const BehaviorNode&, WriteContext&)> write;
    };

    std::string id;
    std::string displayName;
    std::string story;
    std::string category;
    Kind kind = Kind::Action;
    std::function<std::unique_ptr<BehaviorNode>()> make;
    std::vector<Input> inputs;
    std::vector<Field> fields;
};

// Node types by id. Registration happens at start-up through NodeRegistration.
class NodeRegistry {
public:
    static NodeRegistry& Instance();

    NodeInfo& Add(NodeInfo info);
    const NodeInfo* Find(const std::string& id) const;
    std::vector<const NodeInfo*> all() const;

private:
    std::vector<std::unique_ptr<NodeInfo>> _nodes;
};

}  // namespace engine
