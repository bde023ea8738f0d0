// Cost of ticking many behaviour-graph agents, one tick each per frame, with a priority selector whose
// abort guard is asked on every tick.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/behavior/BehaviorGraph.h"
#include "engine/behavior/BehaviorGraphAgent.h"
#include "engine/behavior/NodeRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Guard of the graph's first branch; it reads the variable anew each time it is asked.
class BenchFlag : public engine::ConditionNode {
public:
    engine::BlackboardVariable<bool> flag;
    bool IsTrue() override { return flag.Value(); }
};

// Walks for a few ticks, like a routine step, then succeeds.
class BenchWalk : public engine::ActionNode {
public:
    engine::BlackboardVariable<float> speed;
    float distance = 0;
    // Distance starts from zero here, so a walk that is started again, after success or an abort,
    // goes the full way.
    engine::NodeStatus OnStart() override {
        distance = 0;
        return engine::NodeStatus::Running;
    }
    engine::NodeStatus OnUpdate() override {
        // With the graph's speed of 2 and ticks of 1/60 s, each update adds about 0.033, so a walk
        // takes about 30 updates.
        distance += speed.Value() * deltaTime();
        return distance >= 1.0f ? engine::NodeStatus::Success : engine::NodeStatus::Running;
    }
};

// The first name is the one the graph's JSON uses as a type. The JSON nodes list no inputs of
// their own; the input names given here and below match the names of the blackboard variables.
const engine::NodeRegistration<BenchFlag> flagRegistration("BenchFlag", "Flag", "Is [Flag] set",
                                                           "Conditions/Bench", [](auto& n) {
                                                               n.Input("Flag", &BenchFlag::flag);
                                                           });
const engine::NodeRegistration<BenchWalk> walkRegistration("BenchWalk", "Walk", "[Npc] walks", "Action/Bench",
                                                           [](auto& n) {
                                                               n.Input("Speed", &BenchWalk::speed);
                                                           });

// The first branch is a single walk behind the guard and can abort the second, which has no
// condition and walks twice in sequence. Flag starts false, so agents begin in the second branch.
const char* kGraph = R"({
  "blackboard": [{"name": "Flag", "type": "bool", "value": false}, {"name": "Speed", "type": "float", "value": 2}],
  "root": {"type": "PrioritySelector", "branches": [
    {"conditions": [{"type": "BenchFlag"}], "aborts": true, "node": {"type": "BenchWalk"}},
    {"node": {"type": "Sequence", "children": [{"type": "BenchWalk"}, {"type": "BenchWalk"}]}}]}})";

void BM_TickAgents(benchmark::State& state) {
    engine::Engine engine;
    // Parsed once, before the timing starts, and handed to every agent.
    auto graph = engine::BehaviorGraph::FromJson(nlohmann::json::parse(kGraph), "bench");
    std::vector<engine::BehaviorGraphAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        auto* agent = engine::GameObject::Create("Npc")->AddComponent<engine::BehaviorGraphAgent>();
        agent->SetGraph(graph);
        agents.push_back(agent);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Adding the index spreads the flag changes over the frames: agent 0 is due at frames 97
        // and 194, agent 1 at 96 and 193. As 97 is odd, the frame's parity flips between an
        // agent's turns, so agent 0 gets false at 97 and true at 194.
        for (size_t i = 0; i < agents.size(); ++i) {
            // Now and then an agent's bad-effect guard turns true and aborts its routine.
            if ((frame + static_cast<int>(i)) % 97 == 0) agents[i]->SetVariable("Flag", frame % 2 == 0);
            // Agents are ticked directly, with no engine frame in the loop, so the rest of the
            // engine stays out of the result.
            agents[i]->Tick(1.0f / 60.0f);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickAgents)->Arg(200)->Arg(1000);

}  // namespace
