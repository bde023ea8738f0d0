/*
 * Times the building of a navigation mesh and the frames of agents on it, walking and idle. All
 * three benchmarks lay out the same ground and blocks, since the layout's generator has a constant
 * seed. The agent benchmarks build the mesh first, then place their agents and take one step of
 * zero length before timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/SeededRandom.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A 200 x 200 m park: the ground and 50 blocks (kiosks, fences, rocks) spread over it.
void MakePark(int obstacles) {
    // Create takes no engine argument, so callers construct their engine before they call this.
    GameObject* ground = GameObject::Create("Ground");
    auto* floor = ground->AddComponent<engine::NavMeshSource>();
    floor->shape = engine::NavMeshSourceShape::Quad;
    floor->size = {200, 0, 200};
    // The layout depends on the order of the draws: x, z, angle, then the two sizes. A draw added
    // or moved changes every block after it.
    engine::SeededRandom random(7);
    for (int i = 0; i < obstacles; ++i) {
        GameObject* block = GameObject::Create("Block");
        // Block centres stay within 90 of the middle on both axes, 10 short of the ground's edge
        // at 100.
        const float x = static_cast<float>(random.Next(-90, 90));
        const float z = static_cast<float>(random.Next(-90, 90));
        // A height of 1.5 is half the block's 3, which puts the base of a centred block at 0,
        // level with the ground.
        block->transform()->SetPosition({x, 1.5f, z});
        block->transform()->SetEulerAngles({0, static_cast<float>(random.Next(0, 180)), 0});
        auto* source = block->AddComponent<engine::NavMeshSource>();
        // Values inside braces are evaluated left to right, so the width is drawn before the
        // depth.
        source->size = {2.0f + static_cast<float>(random.Next(0, 8)), 3,
                        2.0f + static_cast<float>(random.Next(0, 3))};
    }
}

void BakeDefaultSizedPark(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{"/nonexistent", "/tmp"});
    MakePark(50);
    auto& world = engine.Service<engine::NavMeshWorld>();
    for (auto _ : state)
        world.Build();
    // Read once after the last build, to show the size of the mesh beside its build time.
    state.counters["polygons"] = world.polygonCount();
}
BENCHMARK(BakeDefaultSizedPark)->Unit(benchmark::kMillisecond);

// Agents walking between random points of the park, each sent on when it arrives.
void AgentsWalkingAcrossThePark(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{"/nonexistent", "/tmp"});
    MakePark(50);
    auto& world = engine.Service<engine::NavMeshWorld>();
    // Built before any agent is made, so the mesh is there when the agents take their first step.
    world.Build();
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::NavMeshAgent*> agents;
    engine::SeededRandom random(11);
    auto somewhere = [&] {
        return Vector3(static_cast<float>(random.Next(-95, 95)), 0, static_cast<float>(random.Next(-95, 95)));
    };
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Walker");
        go->transform()->SetPosition(somewhere());
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
    engine.Step(0.0);
    for (auto _ : state) {
        // An agent with a pending path is left alone so its request can finish. The others get a
        // new point when they have no path or are within 0.5 of the end, so one left without a
        // path simply tries another point.
        for (engine::NavMeshAgent* agent : agents)
            if (!agent->pathPending() && (!agent->hasPath() || agent->remainingDistance() <= 0.5f))
                agent->SetDestination(somewhere());
        engine.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(AgentsWalkingAcrossThePark)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Agents standing still cost the frame next to nothing.
void IdleAgents(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{"/nonexistent", "/tmp"});
    MakePark(50);
    engine.Service<engine::NavMeshWorld>().Build();
    engine::SeededRandom random(13);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Idler");
        go->transform()->SetPosition(
            {static_cast<float>(random.Next(-95, 95)), 0, static_cast<float>(random.Next(-95, 95))});
        go->AddComponent<engine::NavMeshAgent>();
    }
    // Takes the agents' first frame out of the timing, which then covers standing still alone.
    engine.Step(0.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(IdleAgents)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
