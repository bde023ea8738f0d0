// Frame cost of 10,000 waiting routines, on each scheduler.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/FrameScheduler.h"
#include "engine/async/Routine.h"
#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace {

// Must stay a multiple of kHosts: each host starts 10,000 / 100 = 100 routines, and a remainder
// would be lost from the set-up but still counted as items.
constexpr int kRoutines = 10000;
constexpr int kHosts = 100;

class Host : public engine::MonoBehaviour {};

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::Debug::SetFilterLevel(engine::LogLevel::None);
    std::string dir = (std::filesystem::temp_directory_path() / "park-bench-XXXXXX").string();
    const std::string path = mkdtemp(dir.data());
    auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{path, path});
    // A first frame with no time passing, so that work done only on that frame stays out of the
    // timed loop.
    engine->Step(0.0);
    return engine;
}

// Never returns, so the number of live routines stays the same for the whole measurement.
engine::Routine EveryFrame() {
    while (true)
        co_await nullptr;
}

engine::Routine Sleeping() {
    // One wait object shared by all the routines. A million seconds is 60 million frames of 1/60
    // s, so no wait runs out while the loop is timed and the cost measured is that of waiting
    // alone.
    static const engine::WaitForSeconds longWait(1e6f);
    while (true)
        co_await longWait;
}

// body is called once per routine, so each StartCoroutine gets a coroutine of its own.
void RunEngineRoutines(benchmark::State& state, engine::Routine (*body)()) {
    auto engine = MakeEngine();
    for (int h = 0; h < kHosts; ++h) {
        Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
        for (int i = 0; i < kRoutines / kHosts; ++i)
            host->StartCoroutine(body());
    }
    for (auto _ : state)
        engine->Step(1.0 / 60.0);
    // An item is one routine for one frame, whether or not that frame resumes it.
    state.SetItemsProcessed(state.iterations() * kRoutines);
}

void BM_EngineRoutinesResumedEachFrame(benchmark::State& state) {
    RunEngineRoutines(state, &EveryFrame);
}
BENCHMARK(BM_EngineRoutinesResumedEachFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineRoutinesWaitingSeconds(benchmark::State& state) {
    RunEngineRoutines(state, &Sleeping);
}
BENCHMARK(BM_EngineRoutinesWaitingSeconds)->Unit(benchmark::kMicrosecond);

void BM_SecondSchedulerRoutinesResumedEachFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    // Runs the same body, the same number of times, as the resumed-each-frame benchmark above, but
    // without host objects, so the two results can be set side by side.
    auto& scheduler = engine->Service<engine::FrameScheduler>();
    for (int i = 0; i < kRoutines; ++i)
        scheduler.Run(EveryFrame(), engine::Segment::Update);
    for (auto _ : state)
        engine->Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_SecondSchedulerRoutinesResumedEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
