// Cost of one interface raycast through a screen full of elements, and of a frame of pointer events.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

// `count` images in rows of panels (ten to a panel), all overlapping the probed point.
engine::Canvas* BuildScreen(int count) {
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    engine::Transform* panel = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            engine::GameObject* p = engine::GameObject::Create("Panel");
            p->transform()->SetParent(root->transform(), false);
            p->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
            panel = p->transform();
        }
        engine::GameObject* go = engine::GameObject::Create("Image");
        go->transform()->SetParent(panel, false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({200.0f + static_cast<float>(i % 7) * 10.0f, 200.0f});
        rt->SetAnchoredPosition({static_cast<float>(i % 5) * 10.0f, static_cast<float>(i % 3) * 10.0f});
        go->AddComponent<engine::Image>();
    }
    return canvas;
}

void BM_RaycastAll(benchmark::State& state) {
    engine::Engine engine;
    BuildScreen(static_cast<int>(state.range(0)));
    engine.Step(0.0);
    engine::EventSystem& events = engine::EventSystem::Current();
    size_t hits = 0;
    for (auto _ : state) {
        auto results = events.RaycastAll({540, 960});
        hits = results.size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAll)->Arg(500);

// One frame with a finger dragging across the elements: raycast, hover, drag, layout pass.
void BM_FrameWithDrag(benchmark::State& state) {
    engine::Engine engine;
    BuildScreen(static_cast<int>(state.range(0)));
    engine.Step(0.0);
    engine::InputSystem& input = engine::InputSystem::Current();
    input.TouchDown(0, {540, 960});
    engine.Step(1.0 / 60.0);
    float x = 540;
    for (auto _ : state) {
        x = x > 600 ? 540 : x + 1;
        input.TouchMove(0, {x, 960});
        engine.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithDrag)->Arg(500);

}  // namespace
