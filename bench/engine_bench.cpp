/*
 * Times whole engine frames under three loads: nothing added, 10000 components with a trivial
 * update, and 100 objects created and destroyed per frame. Each benchmark builds its own engine
 * and steps it by a fixed 1/60 s, so results differ by load and not by frame length.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace {

class Spinner : public engine::MonoBehaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void EmptyFrame(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{"/nonexistent", "/tmp"});
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
}
BENCHMARK(EmptyFrame);

void UpdateOverComponents(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{"/nonexistent", "/tmp"});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    // One frame outside the timing takes the first-frame work of the new components.
    engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(UpdateOverComponents)->Arg(10000);

void CreateAndDestroyObjects(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{"/nonexistent", "/tmp"});
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            engine::Object::Destroy(engine::GameObject::Create("temp"));
        engine.Step(1.0 / 60.0);
    }
    // One item is a create and destroy pair plus a hundredth of the frame.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(CreateAndDestroyObjects);

}  // namespace
