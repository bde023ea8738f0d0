// 1,000 dispatches to 100 listeners, method listeners on components and plain callbacks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/Action.h"
#include "engine/async/Relay.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace {

// Set-up and item counts below both read this, so changing it keeps the reported rate per listener
// call correct.
constexpr int kListeners = 100;
constexpr int kDispatches = 1000;

class Counter : public engine::MonoBehaviour {
public:
    void OnMoney(int amount) { total += amount; }
    long total = 0;
};

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::Debug::SetFilterLevel(engine::LogLevel::None);
    std::string dir = (std::filesystem::temp_directory_path() / "park-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer it is given, which is why dir is a
    // non-const string passed through data().
    const std::string path = mkdtemp(dir.data());
    return std::make_unique<engine::Engine>(engine::EngineOptions{path, path});
}

void BM_RelayDispatchToComponents(benchmark::State& state) {
    // Declared before the relay, so it is destroyed after it.
    auto engine = MakeEngine();
    engine::Relay<int> onMoney;
    engine::GameObject* object = engine::GameObject::Create("listeners");
    for (int i = 0; i < kListeners; ++i)
        onMoney.AddListener(object->AddComponent<Counter>(), &Counter::OnMoney);
    for (auto _ : state) {
        for (int d = 0; d < kDispatches; ++d)
            onMoney.Dispatch(d);
    }
    benchmark::DoNotOptimize(object->GetComponent<Counter>()->total);
    // One item is one listener call: 1,000 dispatches times 100 listeners make 100,000 items per
    // iteration, the same unit as in the callback benchmark.
    state.SetItemsProcessed(state.iterations() * kDispatches * kListeners);
}
BENCHMARK(BM_RelayDispatchToComponents)->Unit(benchmark::kMicrosecond);

void BM_ActionInvokeCallbacks(benchmark::State& state) {
    engine::Action<int> onScore;
    // All callbacks add to this one sum by reference. An iteration adds 0 + 1 + ... + 999 =
    // 499,500 per callback, 49,950,000 in all, which would overflow a 32-bit int during the 43rd
    // iteration.
    long total = 0;
    for (int i = 0; i < kListeners; ++i)
        onScore.Add([&total](int v) { total += v; });
    for (auto _ : state) {
        for (int d = 0; d < kDispatches; ++d)
            onScore.Invoke(d);
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kDispatches * kListeners);
}
BENCHMARK(BM_ActionInvokeCallbacks)->Unit(benchmark::kMicrosecond);

}  // namespace
