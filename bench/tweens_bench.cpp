/*
 * Times a whole engine frame with 10,000 endless tweens, and separately a spawn and despawn pair
 * from a pool filled in advance. Each benchmark makes its own engine, already stepped once, and
 * builds its objects before timing starts.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/async/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PoolManager.h"
#include "engine/core/Transform.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine() {
    const std::string scratch = (std::filesystem::temp_directory_path() / "park-bench").string();
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions{scratch, scratch});
    e->Step(0.0);
    return e;
}

// 10,000 tweens moving, scaling and fading every frame, endlessly.
void BM_TenThousandRunningTweensPerFrame(benchmark::State& state) {
    auto e = MakeEngine();
    // The tweens below hold references to these elements, so the vector must not be resized while
    // they run.
    std::vector<float> values(2000, 0.0f);
    // 4,000 moves and 4,000 scales here, plus the 2,000 value tweens below, make up the 10,000.
    // Durations run from 1 to 7 s for moves and from 0.5 to 4.5 s for scales, which spreads the
    // loop ends over different frames.
    for (int i = 0; i < 8000; ++i) {
        engine::Transform* t = engine::GameObject::Create("t")->transform();
        if (i % 2 == 0)
            engine::Tweens::Move(t, {1.0f, 2.0f, 3.0f}, 1.0f + i % 7).SetLoops(-1, engine::LoopType::Yoyo);
        else
            engine::Tweens::Scale(t, 2.0f, 0.5f + i % 5).SetEase(engine::Ease::OutBack).SetLoops(-1);
    }
    for (float& v : values)
        engine::Tweens::To([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 2.0f).SetLoops(-1);
    // One frame ahead of the timing, so the tweens' first update is not measured.
    e->Step(1.0 / 60.0);
    for (auto _ : state)
        e->Step(1.0 / 60.0);
    state.counters["tweens"] = engine::Tweens::activeCount();
}
BENCHMARK(BM_TenThousandRunningTweensPerFrame)->Unit(benchmark::kMicrosecond);

// One spawn and one despawn of a pooled copy with a few children.
void BM_PoolSpawnDespawnCycle(benchmark::State& state) {
    auto e = MakeEngine();
    engine::GameObject* original = engine::GameObject::Create("Effect");
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("part")->transform()->SetParent(original->transform());
    original->SetActive(false);
    engine::PoolManager& pools = engine::PoolManager::Instance();
    // The loop holds one copy at a time, so four prepared ones are more than it needs.
    pools.Preload(original, 4);
    for (auto _ : state) {
        engine::GameObject* copy = pools.Spawn(original, {1, 0, 1}, engine::Quaternion::identity());
        pools.Despawn(copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_PoolSpawnDespawnCycle);

}  // namespace
