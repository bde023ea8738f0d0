// Fixed-step and query costs of the physics world on scenes like the park's busiest moments.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A floor, `dynamic` balls and boxes in a grid above it, and `kinematic` moving posts.
std::unique_ptr<engine::Engine> Scene(int dynamic, int kinematic) {
    // The engine comes first because the objects are created without naming one. The caller owns
    // it and must keep it for as long as it uses the scene.
    auto e =
        std::make_unique<engine::Engine>(engine::EngineOptions{"/nonexistent-assets", "/tmp/park-bench"});
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < dynamic; ++i) {
        GameObject* go = GameObject::Create("Body");
        // Integer division forms layers of 100 bodies, 20 along x and 5 along z. Body 137 is in
        // column 17, row 1 and layer 1, which gives x 10.5, y 2.2 and z 1.5.
        go->transform()->SetPosition({static_cast<float>(i % 20) * 1.5f - 15.0f,
                                      1.0f + static_cast<float>(i / 100) * 1.2f,
                                      static_cast<float>((i / 20) % 5) * 1.5f});
        // Odd numbers become balls and even ones boxes, all 0.8 across, so bodies start 0.7 apart
        // within a layer and 0.4 apart between layers and none overlap.
        if (i % 2)
            go->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        else
            go->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
        go->AddComponent<engine::Rigidbody>();
    }
    for (int i = 0; i < kinematic; ++i) {
        GameObject* go = GameObject::Create("Post");
        // Posts stand in rows of 20 from z 20 on, clear of the bodies' grid, which ends at z 6.
        // Their centre at 1 is half their height, so they rest on the floor's top at 0.
        go->transform()->SetPosition(
            {static_cast<float>(i % 20) * 2.0f - 20.0f, 1.0f, 20.0f + static_cast<float>(i / 20) * 2.0f});
        go->AddComponent<engine::BoxCollider>()->size = {0.5f, 2.0f, 0.5f};
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    // Runs the first frame here with no time passing, so callers do not time it.
    e->Step(0.0);
    return e;
}

void BM_FixedStep(benchmark::State& state) {
    engine::Debug::SetFilterLevel(engine::LogLevel::Error);
    auto e = Scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        e->Step(0.02);  // one frame of one fixed step
    // One item is one step whatever the number of bodies, so the rates of the two scenes compare
    // steps and not bodies.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStep)->Args({200, 0})->Args({500, 200})->Unit(benchmark::kMillisecond);

// The query scene after its bodies have come to rest.
auto SettledScene() {
    engine::Debug::SetFilterLevel(engine::LogLevel::Error);
    auto e = Scene(500, 200);
    // Fifty steps of 0.02 s make one second; the top layer of 500 bodies starts at a height of
    // 5.8.
    for (int i = 0; i < 50; ++i)
        e->Step(0.02);
    return e;
}

void BM_Raycasts(benchmark::State& state) {
    auto e = SettledScene();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            // Start points run from -15 to 14.7 along x and from 0 to 6 along z, which covers the
            // grid the bodies were dropped in. As 100 and 7 share no factor, the points repeat
            // only after 700 rays.
            const float x = static_cast<float>(i % 100) * 0.3f - 15.0f;
            hits +=
                engine::Physics::Raycast({x, 10.0f, static_cast<float>(i % 7)}, {0.05f, -1.0f, 0.02f}, 30.0f);
        }
        // Using the count keeps the compiler from dropping the queries.
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Raycasts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OverlapSpheres(benchmark::State& state) {
    auto e = SettledScene();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        size_t found = 0;
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(i % 100) * 0.3f - 15.0f;
            // Centres at 0.5 with a radius of 1 reach below the floor's top, so the floor is in
            // range of each sphere along with nearby bodies. Building the returned list is part of
            // the measured cost.
            found += engine::Physics::OverlapSphere({x, 0.5f, static_cast<float>(i % 7)}, 1.0f).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OverlapSpheres)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
