/*
 * Connects a shared graph definition to one agent's own node tree and advances that tree by one
 * step per Tick. SetGraph has to succeed before Tick or Restart have any effect.
 */
#include "engine/behavior/BehaviorGraphAgent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

void BehaviorGraphAgent::Awake() {
    if (!graph.empty() && !_root) SetGraph(graph);
}

bool BehaviorGraphAgent::SetGraph(const std::string& name) {
    std::shared_ptr<const BehaviorGraph> definition = BehaviorGraph::Load(name);
    if (!definition) {
        Debug::LogError("BehaviorGraphAgent " + gameObject()->name() + ": graph \"" + name + "\" cannot run");
        return false;
    }
    graph = name;
    return SetGraph(std::move(definition));
}

bool BehaviorGraphAgent::SetGraph(std::shared_ptr<const BehaviorGraph> definition) {
    if (!definition) return false;
    // Lets running nodes of the old tree do their OnEnd before the tree is replaced.
    if (_root) _root->Abort();
    _definition = std::move(definition);
    // Filled before Instantiate, which binds node inputs to this blackboard.
    _context.agent = this;
    _context.blackboard = &_blackboard;
    _context.deltaTime = 0.0f;
    // Values the owner already set stay; the graph's declarations fill in the rest.
    _definition->DeclareVariables(_blackboard);
    _root = _definition->Instantiate(_context);
    _finished = false;
    return true;
}

void BehaviorGraphAgent::Tick(float deltaTime) {
    if (!_root || !isActiveAndEnabled()) return;
    _context.deltaTime = deltaTime;
    if (_root->isRunning()) {
        // A graph that finishes here is not started again until the next Tick.
        if (_root->Update() != NodeStatus::Running) _finished = true;
        return;
    }
    // A graph that does not repeat stays stopped until Restart or SetGraph clears the flag.
    if (_finished && !_definition->repeat()) return;
    _finished = _root->Start() != NodeStatus::Running;
}

void BehaviorGraphAgent::Restart() {
    if (!_root) return;
    _root->Abort();
    _finished = false;
}

bool BehaviorGraphAgent::isRunning() const {
    return _root && _root->isRunning();
}

namespace {
const TypeRegistration<BehaviorGraphAgent> registration("BehaviorGraphAgent", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("graph", &BehaviorGraphAgent::graph).Method("Restart", &BehaviorGraphAgent::Restart);
});
}  // namespace

}  // namespace engine
