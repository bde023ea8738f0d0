/*
 * Turns the JSON form of a behaviour tree into a checked definition and builds live nodes from it
 * for each agent. Load looks the name up in a per-engine cache and, on the first request, hands
 * the JSON to FromJson, which runs a Parser over the blackboard list and then over the node tree.
 * The Parser fills NodeDefs and counts errors, and one error is enough to refuse the graph.
 * Instantiate later walks the accepted NodeDefs through Build, which does not check them again, so
 * whatever Build relies on has to be enforced while parsing.
 */
#include "engine/behavior/BehaviorGraph.h"

#include <map>
#include <unordered_map>

#include "engine/behavior/Blackboard.h"
#include "engine/behavior/ConditionNode.h"
#include "engine/behavior/DecoratorNode.h"
#include "engine/behavior/NodeRegistry.h"
#include "engine/behavior/ParallelNode.h"
#include "engine/behavior/PrioritySelectorNode.h"
#include "engine/behavior/RandomSelectorNode.h"
#include "engine/behavior/RepeatNode.h"
#include "engine/behavior/SelectorNode.h"
#include "engine/behavior/SequenceNode.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/math/Vector3.h"

namespace engine {

// One parsed node. Its kind decides which other members count: children for Sequence, Selector,
// Parallel and Random, branches for PrioritySelector, child for Repeat and Decorator, and info,
// inputs and fields for Registered. Single nested nodes sit behind a shared_ptr because NodeDef is
// still incomplete here and cannot contain itself by value.
struct BehaviorGraph::NodeDef {
    enum class Kind { Sequence, Selector, PrioritySelector, Repeat, Parallel, Random, Decorator, Registered };
    struct BranchDef {
        std::vector<NodeDef> conditions;
        std::shared_ptr<NodeDef> node;
        bool aborts = false;
    };

    Kind kind = Kind::Sequence;
    const NodeInfo* info = nullptr;
    std::vector<NodeDef> children;
    std::vector<BranchDef> branches;
    std::shared_ptr<NodeDef> child;  // repeat
    // RepeatNode receives this -1 unchanged when the graph gives no count.
    int count = -1;
    int policy = 0;  // parallel: 0 require all, 1 require one; decorator: its mode
    // Input name to blackboard variable name, holding just the inputs the graph maps itself; for
    // the others Build falls back to the input's own name.
    std::map<std::string, std::string> inputs;
    nlohmann::json fields = nlohmann::json::object();  // checked and complete
};

namespace {

// Field values are read once at load, through a throw-away node, and kept in the form that node writes
// back; agents then read them without a word.
class QuietContext : public ReadContext {};

// Recursive reader from JSON to NodeDefs. A method returns false when its node cannot be used, but
// the verdict on the whole graph comes from the errors counter: a bad count or policy is logged
// and parsing goes on, so a method can return true although the graph will be refused.
class Parser {
public:
    explicit Parser(const std::string& file) { _context.file = file; }

    int errors = 0;

    void Error(const std::string& message) {
        ++errors;
        Debug::LogError(_context.Where() + ": " + message);
    }

    // Picks the reader by the node's type. The built-in names are tested before the registry, so a
    // registered node whose id is "Repeat" could not be reached from a graph. After false, out may
    // be half filled and must not be built.
    bool Node(const nlohmann::json& j, BehaviorGraph::NodeDef& out) {
        using Kind = BehaviorGraph::NodeDef::Kind;
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Error("a node needs a \"type\"");
            return false;
        }
        const std::string type = j["type"].get<std::string>();
        if (type == "Sequence" || type == "Selector") {
            out.kind = type == "Sequence" ? Kind::Sequence : Kind::Selector;
            return Children(j, out);
        }
        if (type == "Repeat") {
            out.kind = Kind::Repeat;
            if (j.contains("count")) {
                // A JSON 3 is taken, while 3.0 or "3" is logged as an error. Parsing continues
                // either way, so faults inside the repeated node are reported in the same run.
                if (j["count"].is_number_integer())
                    out.count = j["count"].get<int>();
                else
                    Error("count must be a whole number");
            }
            if (!j.contains("node")) {
                Error("Repeat needs a \"node\"");
                return false;
            }
            PathScope scope(_context, "node");
            out.child = std::make_shared<BehaviorGraph::NodeDef>();
            return Node(j["node"], *out.child);
        }
        if (type == "PrioritySelector") {
            out.kind = Kind::PrioritySelector;
            return Branches(j, out);
        }
        if (type == "Parallel") {
            out.kind = Kind::Parallel;
            if (j.contains("policy")) {
                const nlohmann::json& policy = j["policy"];
                // The JSON value is compared directly with the text, so a policy that is not a
                // string matches neither name and ends in the error branch.
                if (policy == "RequireAll")
                    out.policy = 0;
                else if (policy == "RequireOne")
                    out.policy = 1;
                else
                    Error("policy is \"RequireAll\" or \"RequireOne\"");
            }
            return Children(j, out);
        }
        if (type == "Random") {
            out.kind = Kind::Random;
            return Children(j, out);
        }
        if (type == "Inverter" || type == "Succeeder" || type == "Failer") {
            out.kind = Kind::Decorator;
            // These numbers are cast straight to DecoratorNode::Mode in Build, so they must stay
            // in step with that enum.
            out.policy = type == "Inverter" ? 0 : (type == "Succeeder" ? 1 : 2);
            if (!j.contains("node")) {
                Error(type + " needs a \"node\"");
                return false;
            }
            PathScope scope(_context, "node");
            out.child = std::make_shared<BehaviorGraph::NodeDef>();
            return Node(j["node"], *out.child);
        }
        const NodeInfo* info = NodeRegistry::Instance().Find(type);
        if (!info) {
            Error("unknown node type \"" + type + "\"");
            return false;
        }
        out.kind = Kind::Registered;
        out.info = info;
        return Registered(j, out);
    }

    // Parses the guard as an ordinary node first and then looks at what came out. Composites and
    // decorators leave info null and are refused here, which is what allows BuildCondition to cast
    // without a check.
    bool Condition(const nlohmann::json& j, BehaviorGraph::NodeDef& out) {
        if (!Node(j, out)) return false;
        if (!out.info || out.info->kind != NodeInfo::Kind::Condition) {
            Error("a branch guard must be a condition node");
            return false;
        }
        return true;
    }

    ReadContext& context() { return _context; }

private:
    // A missing list is accepted and leaves a composite without children; a list of the wrong type
    // is an error.
    bool Children(const nlohmann::json& j, BehaviorGraph::NodeDef& out) {
        if (!j.contains("children")) return true;
        if (!j["children"].is_array()) {
            Error("children must be a list");
            return false;
        }
        // A bad child only clears the flag, so its later siblings are still parsed and their
        // faults show up in the same load.
        bool ok = true;
        for (size_t i = 0; i < j["children"].size(); ++i) {
            // The scope lasts for this child's whole parse, so a message from deep inside it can
            // name its place, such as children[1].
            PathScope scope(_context, "children[" + std::to_string(i) + "]");
            BehaviorGraph::NodeDef child;
            if (Node(j["children"][i], child))
                out.children.push_back(std::move(child));
            else
                ok = false;
        }
        return ok;
    }

    bool Branches(const nlohmann::json& j, BehaviorGraph::NodeDef& out) {
        if (!j.contains("branches") || !j["branches"].is_array()) {
            Error("PrioritySelector needs a list of \"branches\"");
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < j["branches"].size(); ++i) {
            PathScope scope(_context, "branches[" + std::to_string(i) + "]");
            const nlohmann::json& b = j["branches"][i];
            if (!b.is_object() || !b.contains("node")) {
                Error("a branch needs a \"node\"");
                ok = false;
                continue;
            }
            BehaviorGraph::NodeDef::BranchDef branch;
            // Anything but a JSON true leaves aborts off without a message: "aborts": 1 gives
            // false.
            if (b.contains("aborts")) branch.aborts = b["aborts"].is_boolean() && b["aborts"].get<bool>();
            if (b.contains("conditions")) {
                if (!b["conditions"].is_array()) {
                    Error("conditions must be a list");
                    ok = false;
                    continue;
                }
                for (size_t k = 0; k < b["conditions"].size(); ++k) {
                    PathScope cs(_context, "conditions[" + std::to_string(k) + "]");
                    BehaviorGraph::NodeDef condition;
                    // A bad guard does not stop the loop, and the branch may still be stored
                    // without it. That incomplete branch is never built, since Condition has
                    // already counted an error.
                    if (Condition(b["conditions"][k], condition))
                        branch.conditions.push_back(std::move(condition));
                    else
                        ok = false;
                }
            }
            PathScope ns(_context, "node");
            branch.node = std::make_shared<BehaviorGraph::NodeDef>();
            if (!Node(b["node"], *branch.node)) {
                ok = false;
                continue;
            }
            out.branches.push_back(std::move(branch));
        }
        return ok;
    }

    // Reads a node from the registry in two passes: inputs are matched by name against the node's
    // declared inputs, then field values are pushed through a probe node. A wrong input is an
    // error that refuses the graph, whereas an unknown field is only a warning.
    bool Registered(const nlohmann::json& j, BehaviorGraph::NodeDef& out) {
        if (j.contains("inputs")) {
            PathScope scope(_context, "inputs");
            if (!j["inputs"].is_object()) {
                Error("inputs must map input names to variable names");
                return false;
            }
            for (const auto& [input, variable] : j["inputs"].items()) {
                bool known = false;
                for (const NodeInfo::Input& in : out.info->inputs)
                    known = known || in.name == input;
                if (!known) {
                    Error("node " + out.info->id + " has no input \"" + input + "\"");
                    return false;
                }
                if (!variable.is_string()) {
                    Error("input " + input + " must name a variable");
                    return false;
                }
                out.inputs[input] = variable.get<std::string>();
            }
        }
        // The probe starts with the node type's own defaults and is dropped at the end of this
        // method. Reading into it gives each value its checks and messages once, here, and not
        // again for each agent.
        std::unique_ptr<BehaviorNode> probe = out.info->make();
        if (j.contains("fields")) {
            PathScope scope(_context, "fields");
            const nlohmann::json& fields = j["fields"];
            if (!fields.is_object()) {
                Error("fields must be an object");
                return false;
            }
            for (const auto& [name, value] : fields.items()) {
                const NodeInfo::Field* field = nullptr;
                for (const NodeInfo::Field& f : out.info->fields)
                    if (f.name == name) field = &f;
                PathScope fs(_context, name);
                if (!field) {
                    _context.Warn("unknown field of " + out.info->id);
                    continue;
                }
                // Complaints about the value go to the context and not to errors, so a bad field
                // value alone does not refuse the graph.
                field->read(*probe, value, _context);
            }
        }
        // Writes back all declared fields, not just those the graph named. For a node with fields
        // a and b and a graph that sets only a, the result holds the given a and the probe's
        // default b.
        WriteContext writer;
        for (const NodeInfo::Field& f : out.info->fields)
            out.fields[f.name] = f.write(*probe, writer);
        return true;
    }

    ReadContext _context;
};

// Declared ahead because Build and BuildCondition call each other.
std::unique_ptr<ConditionNode> BuildCondition(const BehaviorGraph::NodeDef& def, GraphContext& context);

// Builds the node for def and, by recursion, everything below it. It dereferences child, branch
// nodes and info without testing them, so def must come from a parse that counted no errors. The
// blackboard in context must be set too, since inputs are bound to it.
std::unique_ptr<BehaviorNode> Build(const BehaviorGraph::NodeDef& def, GraphContext& context) {
    using Kind = BehaviorGraph::NodeDef::Kind;
    std::unique_ptr<BehaviorNode> node;
    switch (def.kind) {
        case Kind::Sequence:
        case Kind::Selector: {
            std::unique_ptr<CompositeNode> composite;
            if (def.kind == Kind::Sequence)
                composite = std::make_unique<SequenceNode>();
            else
                composite = std::make_unique<SelectorNode>();
            for (const auto& child : def.children)
                composite->AddChild(Build(child, context));
            node = std::move(composite);
            break;
        }
        case Kind::Repeat: {
            auto repeat = std::make_unique<RepeatNode>();
            repeat->count = def.count;
            repeat->SetChild(Build(*def.child, context));
            node = std::move(repeat);
            break;
        }
        case Kind::Parallel: {
            auto parallel = std::make_unique<ParallelNode>();
            parallel->policy =
                def.policy == 1 ? ParallelNode::Policy::RequireOne : ParallelNode::Policy::RequireAll;
            for (const auto& child : def.children)
                parallel->AddChild(Build(child, context));
            node = std::move(parallel);
            break;
        }
        case Kind::Random: {
            auto random = std::make_unique<RandomSelectorNode>();
            for (const auto& child : def.children)
                random->AddChild(Build(child, context));
            node = std::move(random);
            break;
        }
        case Kind::Decorator: {
            auto decorator = std::make_unique<DecoratorNode>();
            // Relies on the parser's numbering: 0 for Inverter, 1 for Succeeder, 2 for Failer.
            decorator->mode = static_cast<DecoratorNode::Mode>(def.policy);
            decorator->SetChild(Build(*def.child, context));
            node = std::move(decorator);
            break;
        }
        case Kind::PrioritySelector: {
            auto selector = std::make_unique<PrioritySelectorNode>();
            for (const auto& b : def.branches) {
                PrioritySelectorNode::Branch branch;
                branch.aborts = b.aborts;
                for (const auto& c : b.conditions)
                    branch.conditions.push_back(BuildCondition(c, context));
                branch.node = Build(*b.node, context);
                selector->AddBranch(std::move(branch));
            }
            node = std::move(selector);
            break;
        }
        case Kind::Registered: {
            node = def.info->make();
            for (const NodeInfo::Input& in : def.info->inputs) {
                // With "inputs": {"Npc": "Target"} the input Npc is bound to the variable Target;
                // without that entry it is bound to the variable Npc.
                auto mapped = def.inputs.find(in.name);
                in.bind(*node, *context.blackboard, mapped == def.inputs.end() ? in.name : mapped->second);
            }
            QuietContext quiet;
            for (const NodeInfo::Field& f : def.info->fields)
                if (def.fields.contains(f.name)) f.read(*node, def.fields[f.name], quiet);
            break;
        }
    }
    // Each node gets its context from its own Build call, as parents do not pass it down here. The
    // node keeps the pointer, so the context must outlive the tree.
    node->SetContext(&context);
    return node;
}

// Ownership is released and taken up again under the derived type. The static_cast holds because
// the parser accepts only registered nodes of kind Condition as guards.
std::unique_ptr<ConditionNode> BuildCondition(const BehaviorGraph::NodeDef& def, GraphContext& context) {
    std::unique_ptr<BehaviorNode> node = Build(def, context);
    return std::unique_ptr<ConditionNode>(static_cast<ConditionNode*>(node.release()));
}

template <class T>
void DeclareWithValue(Blackboard& bb, const BehaviorGraph::Variable& v) {
    // Stays at T's default when the value is null, either because the graph gave none or because
    // FromJson dropped a bad one. An int variable without a value therefore reads 0.
    T value{};
    if (!v.value.is_null()) {
        QuietContext quiet;
        FieldCodec<T>::Read(v.value, value, quiet);
    }
    bb.Set<T>(v.name, std::move(value));
}

// The type names that FromJson checks values for. A name added here also needs its own branch in
// FromJson, where the last else treats it as a scene object, and in DeclareVariables, where it
// would otherwise be declared without a type.
bool KnownType(const std::string& type) {
    return type == "bool" || type == "int" || type == "float" || type == "string" || type == "Vector3" ||
           type == "GameObject" || type == "GameObjects";
}

}  // namespace

// Carries on after most faults to report as many as it can in one run, and only then decides.
// Without a root there is nothing to walk, so that case returns at once.
std::shared_ptr<const BehaviorGraph> BehaviorGraph::FromJson(const nlohmann::json& data,
                                                             const std::string& file) {
    Parser parser(file);
    auto graph = std::make_shared<BehaviorGraph>();
    if (!data.is_object() || !data.contains("root")) {
        parser.Error("a graph needs a \"root\" node");
        return nullptr;
    }
    // A repeat that is not a boolean counts as true, so "repeat": 0 still repeats.
    if (data.contains("repeat"))
        graph->_repeat = data["repeat"].is_boolean() ? data["repeat"].get<bool>() : true;
    if (data.contains("blackboard")) {
        PathScope scope(parser.context(), "blackboard");
        const nlohmann::json& list = data["blackboard"];
        if (!list.is_array()) {
            parser.Error("blackboard must be a list of variables");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                PathScope vs(parser.context(), "[" + std::to_string(i) + "]");
                const nlohmann::json& v = list[i];
                if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
                    parser.Error("a variable needs a \"name\"");
                    continue;
                }
                // A missing or non-text type becomes an empty name, which DeclareVariables treats
                // like any unknown type; a missing value becomes JSON null.
                Variable variable{
                    v["name"].get<std::string>(),
                    v.contains("type") && v["type"].is_string() ? v["type"].get<std::string>() : "",
                    v.contains("value") ? v["value"] : nlohmann::json()};
                if (KnownType(variable.type) && !variable.value.is_null()) {
                    // Check the value once, with messages, so agents can read it quietly.
                    const int before = parser.context().warnings;
                    PathScope valueScope(parser.context(), "value");
                    if (variable.type == "float") {
                        float f = 0;
                        FieldCodec<float>::Read(variable.value, f, parser.context());
                    } else if (variable.type == "int") {
                        int n = 0;
                        FieldCodec<int>::Read(variable.value, n, parser.context());
                    } else if (variable.type == "bool") {
                        bool b = false;
                        FieldCodec<bool>::Read(variable.value, b, parser.context());
                    } else if (variable.type == "string") {
                        std::string s;
                        FieldCodec<std::string>::Read(variable.value, s, parser.context());
                    } else if (variable.type == "Vector3") {
                        Vector3 p;
                        FieldCodec<Vector3>::Read(variable.value, p, parser.context());
                    } else {
                        parser.context().Warn("a scene object cannot be given in a graph; its owner sets it");
                    }
                    // A value that drew a warning is replaced by null, so the variable later gets
                    // its type's default and the graph stays usable.
                    if (parser.context().warnings != before) variable.value = nullptr;
                }
                graph->_variables.push_back(std::move(variable));
            }
        }
    }
    graph->_root = std::make_shared<NodeDef>();
    {
        PathScope scope(parser.context(), "root");
        parser.Node(data["root"], *graph->_root);
    }
    // The counter decides, not the result of Node, because a bad count, policy or blackboard entry
    // is logged without making Node return false.
    if (parser.errors > 0) return nullptr;
    return graph;
}

// Each call builds a separate tree, so agents share the definition but no node state.
std::unique_ptr<BehaviorNode> BehaviorGraph::Instantiate(GraphContext& context) const {
    return Build(*_root, context);
}

// Fixes each variable's C++ type by its type name. The match is exact: once "Speed" is declared as
// float, setting it with a double is refused. Scene object types are declared without a value, and
// a name such as NpcController leaves the type open until the first value is set.
void BehaviorGraph::DeclareVariables(Blackboard& bb) const {
    for (const Variable& v : _variables) {
        if (v.type == "bool")
            DeclareWithValue<bool>(bb, v);
        else if (v.type == "int")
            DeclareWithValue<int>(bb, v);
        else if (v.type == "float")
            DeclareWithValue<float>(bb, v);
        else if (v.type == "string")
            DeclareWithValue<std::string>(bb, v);
        else if (v.type == "Vector3")
            DeclareWithValue<Vector3>(bb, v);
        else if (v.type == "GameObject")
            bb.Declare(v.name, std::type_index(typeid(Handle<GameObject>)));
        else if (v.type == "GameObjects")
            bb.Declare(v.name, std::type_index(typeid(std::vector<Handle<GameObject>>)));
        else
            bb.Declare(v.name);
    }
}

namespace {
// Graphs by name for one engine, read once; a faulty graph is remembered as such and reported once.
struct GraphLibrary : EngineService {
    explicit GraphLibrary(Engine& e) : engine(e) {}
    Engine& engine;
    // A null entry marks a graph that was missing or faulty, which is different from having no
    // entry at all.
    std::unordered_map<std::string, std::shared_ptr<const BehaviorGraph>> graphs;
};
}  // namespace

// Works on the current engine's library, so an engine must be current when this is called.
std::shared_ptr<const BehaviorGraph> BehaviorGraph::Load(const std::string& name) {
    GraphLibrary& library = Engine::Current().Service<GraphLibrary>();
    auto it = library.graphs.find(name);
    if (it != library.graphs.end()) return it->second;
    std::shared_ptr<const BehaviorGraph> graph;
    if (const nlohmann::json* data = library.engine.assets().Json("graphs", name))
        graph = FromJson(*data, "graphs/" + name + ".json");
    // The null result is stored as well, so asking again for a broken graph returns null without
    // parsing it or logging its faults a second time.
    library.graphs.emplace(name, graph);
    return graph;
}

}  // namespace engine
