/*
 * Builds behavior graphs from JSON text, ticks them through an agent and compares, tick by tick,
 * the order in which nodes start, update and end. The test actions defined here write their calls
 * to one shared journal; the fixture's Tick advances the agent and hands back just the lines
 * written since the journal was last emptied. A test calls Use to parse a graph and give it to the
 * agent before the first Tick. Other tests check the registry, error messages with their place in
 * the graph, and loading by asset name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/behavior/BehaviorGraph.h"
#include "engine/behavior/BehaviorGraphAgent.h"
#include "engine/behavior/NodeRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "support/EngineTestSupport.h"

using engine::NodeStatus;

namespace {

// One list for all nodes, since the graph creates them itself and a test has no other hold on
// them. It outlives a test, so SetUp clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Runs for `runFor` updates (for ever below 0), then ends with `succeed`.
class StepAction : public engine::ActionNode {
public:
    std::string label = "step";
    int runFor = 0;
    bool succeed = true;

    NodeStatus OnStart() override {
        Journal().push_back(label + ".start");
        // Nodes are started again when a graph repeats, so the count has to begin afresh.
        _updates = 0;
        // With runFor 0 the node ends inside OnStart and never gets an update.
        if (runFor == 0) return succeed ? NodeStatus::Success : NodeStatus::Failure;
        return NodeStatus::Running;
    }
    NodeStatus OnUpdate() override {
        Journal().push_back(label + ".update");
        // The count goes up only when runFor is above 0, so -1 runs until something else ends it.
        // With runFor 2 the node starts on one tick, updates on the next, and updates and ends on
        // the third.
        if (runFor > 0 && ++_updates >= runFor) return succeed ? NodeStatus::Success : NodeStatus::Failure;
        return NodeStatus::Running;
    }
    void OnEnd() override { Journal().push_back(label + ".end"); }

private:
    int _updates = 0;
};

class FlagCondition : public engine::ConditionNode {
public:
    engine::BlackboardVariable<bool> flag;
    bool IsTrue() override { return flag.Value(); }
};

// Notes what its inputs read on each update.
class ReadAction : public engine::ActionNode {
public:
    engine::BlackboardVariable<float> speed;
    engine::BlackboardVariable<std::string> target;
    // There is no OnStart here, so the tick that starts the node writes nothing and the first line
    // comes with the next one.
    NodeStatus OnUpdate() override {
        Journal().push_back("speed " + std::to_string(static_cast<int>(speed.Value())) + " target " +
                            target.Value() + " dt " + std::to_string(static_cast<int>(deltaTime() * 1000)));
        return NodeStatus::Running;
    }
};

// These objects are built at program start, which enters each class under the type name that graph
// text uses. The lambda ties names in the JSON to members; without it "runFor" could not be set
// from a graph.
const engine::NodeRegistration<StepAction> stepRegistration("TestStep", "Step", "[Npc] takes a step",
                                                            "Action/Test", [](auto& n) {
                                                                n.Field("label", &StepAction::label)
                                                                    .Field("runFor", &StepAction::runFor)
                                                                    .Field("succeed", &StepAction::succeed);
                                                            });
const engine::NodeRegistration<FlagCondition> flagRegistration("TestFlag", "Flag", "Is [Flag] set",
                                                               "Conditions/Test", [](auto& n) {
                                                                   // An input reads the blackboard variable of its own
                                                                   // name unless the graph's "inputs" say otherwise, so
                                                                   // the tests need only declare "Flag".
                                                                   n.Input("Flag", &FlagCondition::flag);
                                                               });
const engine::NodeRegistration<ReadAction> readRegistration(
    "TestRead", "Read", "[Npc] reads", "Action/Test",
    [](auto& n) { n.Input("Speed", &ReadAction::speed).Input("Target", &ReadAction::target); });

class Graph : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Journal().clear();
        Start();
        agent = engine::GameObject::Create("Npc")->AddComponent<engine::BehaviorGraphAgent>();
    }
    // An ASSERT leaves only this function, not the test that called it, so the test goes on after
    // a failure here. A later call replaces the agent's graph, which lets one test go through
    // several.
    void Use(const std::string& json) {
        auto graph = engine::BehaviorGraph::FromJson(nlohmann::json::parse(json), "graphs/test.json");
        ASSERT_TRUE(graph);
        ASSERT_TRUE(agent->SetGraph(graph));
    }
    std::vector<std::string> Tick(float dt = 0.1f) {
        agent->Tick(dt);
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }
    // Builds the JSON of one test action. The label is pasted in without escaping, so it must hold
    // no quotes or backslashes.
    static std::string Step(const std::string& label, int runFor, bool succeed = true) {
        return R"({"type": "TestStep", "fields": {"label": ")" + label + R"(", "runFor": )" +
               std::to_string(runFor) + R"(, "succeed": )" + (succeed ? "true" : "false") + "}}";
    }
    engine::BehaviorGraphAgent* agent = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(Graph, SequenceRunsChildrenInOrderAndPassesFinishedOnesAtOnce) {
    Use(R"({"repeat": false, "root": {"type": "Sequence", "children": [)" + Step("a", 0) + "," +
        Step("b", 1) + "," + Step("c", 0) + "]}}");
    // The first child ends inside its start, so the sequence goes on to b in the same tick; b
    // stays running, and the tick ends there.
    EXPECT_EQ(Tick(), (Lines{"a.start", "a.end", "b.start"}));
    EXPECT_EQ(Tick(), (Lines{"b.update", "b.end", "c.start", "c.end"}));
    EXPECT_FALSE(agent->isRunning());
    EXPECT_EQ(agent->root()->status(), NodeStatus::Success);
    EXPECT_EQ(Tick(), (Lines{}));  // finished and not repeating
}

TEST_F(Graph, SequenceStopsAtAFailureAndSelectorAtASuccess) {
    Use(R"({"repeat": false, "root": {"type": "Selector", "children": [
        {"type": "Sequence", "children": [)" +
        Step("a", 0) + "," + Step("b", 0, false) + "," + Step("never", 0) + "]}," + Step("c", 0) + "," +
        Step("never2", 0) + "]}}");
    // All in one tick: b fails, so its sequence fails without starting "never"; the selector then
    // tries c, whose success keeps "never2" from starting.
    EXPECT_EQ(Tick(), (Lines{"a.start", "a.end", "b.start", "b.end", "c.start", "c.end"}));
    EXPECT_EQ(agent->root()->status(), NodeStatus::Success);
}

TEST_F(Graph, HigherBranchTurningTrueAbortsTheRunningLowerOne) {
    Use(R"({"blackboard": [{"name": "Flag", "type": "bool", "value": false}],
            "root": {"type": "PrioritySelector", "branches": [
              {"conditions": [{"type": "TestFlag"}], "aborts": true, "node": )" +
        Step("effect", -1) + R"(},
              {"node": {"type": "Sequence", "children": [)" +
        Step("walk", -1) + "]}}]}}");
    EXPECT_EQ(Tick(), (Lines{"walk.start"}));
    EXPECT_EQ(Tick(), (Lines{"walk.update"}));
    agent->SetVariable("Flag", true);
    // Asked again this tick: the routine ends (OnEnd) and the effect starts in the same tick.
    EXPECT_EQ(Tick(), (Lines{"walk.end", "effect.start"}));
    EXPECT_EQ(Tick(), (Lines{"effect.update"}));
    agent->SetVariable("Flag", false);
    EXPECT_EQ(Tick(), (Lines{"effect.update"}));  // no self-abort: the branch runs on
}

TEST_F(Graph, BranchWithoutAbortsWaitsForTheLowerOneToFinish) {
    Use(R"({"blackboard": [{"name": "Flag", "type": "bool"}],
            "root": {"type": "PrioritySelector", "branches": [
              {"conditions": [{"type": "TestFlag"}], "node": )" +
        Step("effect", -1) + R"(}, {"node": )" + Step("walk", 2) + "}]}}");
    EXPECT_EQ(Tick(), (Lines{"walk.start"}));
    // Without "aborts" the guard is not asked again while walk runs, so walk takes both its
    // updates with the flag already true.
    agent->SetVariable("Flag", true);
    EXPECT_EQ(Tick(), (Lines{"walk.update"}));
    EXPECT_EQ(Tick(), (Lines{"walk.update", "walk.end"}));
    EXPECT_EQ(Tick(), (Lines{"effect.start"}));  // the root starts again and the guard now holds
}

TEST_F(Graph, FailingBranchFallsThroughToTheNextOne) {
    Use(R"({"repeat": false, "blackboard": [{"name": "Flag", "type": "bool", "value": true}],
            "root": {"type": "PrioritySelector", "branches": [
              {"conditions": [{"type": "TestFlag"}], "node": )" +
        Step("try", 1, false) + R"(}, {"node": )" + Step("fallback", 0) + "}]}}");
    EXPECT_EQ(Tick(), (Lines{"try.start"}));
    EXPECT_EQ(Tick(), (Lines{"try.update", "try.end", "fallback.start", "fallback.end"}));
    EXPECT_EQ(agent->root()->status(), NodeStatus::Success);
}

TEST_F(Graph, BlackboardValuesReachTheNodes) {
    // Target is mapped to "Goal", while Speed, left out of the inputs, finds the variable of its
    // own name.
    Use(R"({"blackboard": [{"name": "Speed", "type": "float", "value": 3}, {"name": "Goal", "type": "string"}],
            "root": {"type": "TestRead", "inputs": {"Target": "Goal"}}})");
    Tick();
    agent->SetVariable<std::string>("Goal", "bench");
    EXPECT_EQ(Tick(0.25f), (Lines{"speed 3 target bench dt 250"}));
    agent->SetVariable<float>("Speed", 5);
    EXPECT_EQ(Tick(0.5f), (Lines{"speed 5 target bench dt 500"}));
    testing_support::LogCapture log;
    EXPECT_FALSE(agent->SetVariable<int>("Speed", 1));  // typed: another type is refused
    EXPECT_TRUE(log.Contains("holds another type"));
}

TEST_F(Graph, EachAgentHasItsOwnNodesAndBlackboard) {
    const std::string json = R"({"blackboard": [{"name": "Speed", "type": "float", "value": 1}],
                                "root": {"type": "TestRead"}})";
    auto graph = engine::BehaviorGraph::FromJson(nlohmann::json::parse(json), "graphs/test.json");
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::BehaviorGraphAgent>();
    agent->SetGraph(graph);
    other->SetGraph(graph);
    // Both agents were given the same graph object, so a value set here would reach the first
    // agent if the blackboard were shared.
    other->SetVariable<float>("Speed", 9);
    agent->Tick(0.1f);
    other->Tick(0.1f);
    Journal().clear();
    agent->Tick(0.1f);
    other->Tick(0.1f);
    EXPECT_EQ(Journal(), (Lines{"speed 1 target  dt 100", "speed 9 target  dt 100"}));
}

TEST_F(Graph, DisabledAgentDoesNotTick) {
    Use(R"({"root": )" + Step("walk", -1) + "}");
    EXPECT_EQ(Tick(), (Lines{"walk.start"}));
    agent->SetEnabled(false);
    EXPECT_EQ(Tick(), (Lines{}));
    agent->gameObject()->SetActive(false);
    agent->SetEnabled(true);
    EXPECT_EQ(Tick(), (Lines{}));  // nor on an inactive object
    agent->gameObject()->SetActive(true);
    EXPECT_EQ(Tick(), (Lines{"walk.update"}));  // it keeps its place
}

TEST_F(Graph, RestartEndsTheRunningNodesAndBeginsAtTheRoot) {
    Use(R"({"root": {"type": "Sequence", "children": [)" + Step("first", 0) + "," + Step("second", -1) +
        "]}}");
    Tick();
    EXPECT_EQ(Tick(), (Lines{"second.update"}));
    agent->Restart();
    // Restart ends the running node at once, before any tick. The journal is read directly here,
    // as Tick would add the lines of the new start.
    EXPECT_EQ(Journal(), (Lines{"second.end"}));
    Journal().clear();
    EXPECT_EQ(Tick(), (Lines{"first.start", "first.end", "second.start"}));
}

TEST_F(Graph, RepeatRunsItsChildAgainOnLaterTicks) {
    Use(R"({"repeat": false, "root": {"type": "Repeat", "count": 2, "node": )" + Step("once", 0) + "}}");
    // One run per tick, though the child ends at once and both runs would fit in one; the second
    // completes the count.
    EXPECT_EQ(Tick(), (Lines{"once.start", "once.end"}));
    EXPECT_EQ(Tick(), (Lines{"once.start", "once.end"}));
    EXPECT_EQ(agent->root()->status(), NodeStatus::Success);
    EXPECT_EQ(Tick(), (Lines{}));
}

TEST_F(Graph, FinishedRootStartsAgainNextTick) {
    Use(R"({"root": )" + Step("idle", 0) + "}");
    EXPECT_EQ(Tick(), (Lines{"idle.start", "idle.end"}));
    // "repeat" is left out and so is on. The new start waits for the next tick, which keeps an
    // instant root from looping within one.
    EXPECT_EQ(Tick(), (Lines{"idle.start", "idle.end"}));
}

TEST_F(Graph, RegistryKnowsTheEditorTexts) {
    const engine::NodeInfo* info = engine::NodeRegistry::Instance().Find("TestFlag");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->displayName, "Flag");
    EXPECT_EQ(info->story, "Is [Flag] set");
    EXPECT_EQ(info->category, "Conditions/Test");
    // The registration names no kind, so it comes from the class being a ConditionNode.
    EXPECT_EQ(info->kind, engine::NodeInfo::Kind::Condition);
}

TEST_F(Graph, FaultyGraphsAreReportedWithThePlace) {
    struct Case {
        std::string json;
        std::string message;
    };
    const Case cases[] = {
        {R"({"root": {"type": "Sequence", "children": [{"type": "Dance"}]}})",
         "graphs/bad.json: root.children[0]: unknown node type \"Dance\""},
        {R"({"nodes": []})", "a graph needs a \"root\" node"},
        {R"({"root": {"type": "PrioritySelector", "branches": [{"conditions": [{"type": "TestStep"}], "node": {"type": "TestStep"}}]}})",
         "root.branches[0].conditions[0]: a branch guard must be a condition node"},
        {R"({"root": {"type": "TestRead", "inputs": {"Colour": "Red"}}})",
         "node TestRead has no input \"Colour\""},
        {R"({"root": {"type": "Repeat"}})", "Repeat needs a \"node\""}};
    for (const Case& c : cases) {
        // A capture for each case, so a message from an earlier one cannot satisfy the check.
        testing_support::LogCapture log;
        EXPECT_EQ(engine::BehaviorGraph::FromJson(nlohmann::json::parse(c.json), "graphs/bad.json"), nullptr)
            << c.json;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
}

TEST_F(Graph, BadFieldValueIsReportedOnceAndTheDefaultKept) {
    testing_support::LogCapture log;
    // A wrong field value does not refuse the graph as an unknown node type does: label is still
    // taken and runFor keeps 0, so the step ends in its first tick.
    Use(R"({"root": {"type": "TestStep", "fields": {"label": "x", "runFor": "lots"}}})");
    EXPECT_TRUE(log.Contains("graphs/test.json: root.fields.runFor: expected a whole number"));
    EXPECT_EQ(Tick(), (Lines{"x.start", "x.end"}));  // runFor stayed 0
}

TEST_F(Graph, AgentLoadsItsGraphAssetByName) {
    assets.Write("graphs/npc.json", R"({"root": )" + Step("live", -1) + "}");
    assets.Write("graphs/broken.json", R"({"root": {"type": "Nope"}})");
    auto* npc = engine::GameObject::Create("Visitor")->AddComponent<engine::BehaviorGraphAgent>();
    EXPECT_TRUE(npc->SetGraph("npc"));
    npc->Tick(0.1f);
    EXPECT_EQ(Journal(), (Lines{"live.start"}));
    testing_support::LogCapture log;
    EXPECT_FALSE(npc->SetGraph("broken"));
    EXPECT_TRUE(log.Contains("graphs/broken.json: root: unknown node type \"Nope\""));
    EXPECT_FALSE(npc->SetGraph("missing"));
    EXPECT_TRUE(npc->hasGraph());  // the graph it had stays
}

}  // namespace

namespace {

TEST_F(Graph, ParallelPoliciesDecideAndAbortTheRest) {
    struct Case {
        const char* policy;
        std::string children;
        NodeStatus result;
        Lines secondTick;
    };
    // In both cases the first child decides on its first update, yet b is still updated in that
    // tick and only then ended. Its "b.end" is the abort: b needs three updates to finish by
    // itself.
    const Case cases[] = {
        // RequireAll: the failure of one ends it and aborts the runner.
        {"RequireAll",
         Step("a", 1, false) + "," + Step("b", 3),
         NodeStatus::Failure,
         {"a.update", "a.end", "b.update", "b.end"}},
        // RequireOne: the first success ends it.
        {"RequireOne",
         Step("a", 1) + "," + Step("b", 3, false),
         NodeStatus::Success,
         {"a.update", "a.end", "b.update", "b.end"}},
    };
    for (const Case& c : cases) {
        Use(std::string(R"({"repeat": false, "root": {"type": "Parallel", "policy": ")") + c.policy +
            R"(", "children": [)" + c.children + "]}}");
        EXPECT_EQ(Tick(), (Lines{"a.start", "b.start"})) << c.policy;
        EXPECT_EQ(Tick(), c.secondTick) << c.policy;
        EXPECT_EQ(agent->root()->status(), c.result) << c.policy;
    }
}

TEST_F(Graph, ParallelWaitsForAllWhenNothingDecides) {
    Use(R"({"repeat": false, "root": {"type": "Parallel", "children": [)" + Step("a", 1) + "," +
        Step("b", 2) + "]}}");
    Tick();
    Tick();
    // One child ended on the second tick, but b needs one more update. With no policy given,
    // success waits for both, and the finished child is not updated again.
    EXPECT_TRUE(agent->isRunning());
    EXPECT_EQ(Tick(), (Lines{"b.update", "b.end"}));
    EXPECT_EQ(agent->root()->status(), NodeStatus::Success);
}

TEST_F(Graph, DecoratorsTurnTheResult) {
    // The child succeeds after one update, so Inverter and Failer must change its result and
    // Succeeder must let it stand.
    const std::pair<const char*, NodeStatus> cases[] = {{"Inverter", NodeStatus::Failure},
                                                        {"Succeeder", NodeStatus::Success},
                                                        {"Failer", NodeStatus::Failure}};
    for (const auto& [type, result] : cases) {
        Use(std::string(R"({"repeat": false, "root": {"type": ")") + type + R"(", "node": )" + Step("a", 1) +
            "}}");
        Tick();
        // While the child runs the decorator reports running too, unturned.
        EXPECT_TRUE(agent->isRunning()) << type;
        Tick();
        EXPECT_EQ(agent->root()->status(), result) << type;
    }
}

TEST_F(Graph, RandomRunsOneChildAndRepeatsForASeed) {
    auto run = [this](int seed) {
        // Seeded once for all eight picks: seeding inside the loop would give the same child each
        // time.
        engine::Random::InitState(seed);
        std::string picks;
        for (int i = 0; i < 8; ++i) {
            Use(R"({"repeat": false, "root": {"type": "Random", "children": [)" + Step("a", 0) + "," +
                Step("b", 0) + "]}}");
            const Lines lines = Tick();
            EXPECT_EQ(lines.size(), 2u);  // one child's start and end
            // EXPECT does not stop the test, so an empty tick is marked instead of read from.
            picks += lines.empty() ? "?" : lines[0].substr(0, 1);
        }
        return picks;
    };
    const std::string first = run(7);
    EXPECT_EQ(run(7), first);
    // Eight picks that are all one child would mean no real choice. As the seed is fixed, chance
    // cannot make this fail on one run and pass on another.
    EXPECT_NE(first.find('a'), std::string::npos);
    EXPECT_NE(first.find('b'), std::string::npos);
}

}  // namespace
