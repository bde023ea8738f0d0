// Characters with three animation layers each (movement mixer, one-shot actions with events, a face
// loop), advanced by whole engine frames.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationTransition.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/LinearMixerState.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/TypeRegistration.h"

namespace {

class StepCounter : public engine::MonoBehaviour {
public:
    int steps = 0;
    void Step() { ++steps; }
};

// The walk and punch clips below name their events "Step", the same name this gives the method.
const engine::TypeRegistration<StepCounter> registration("BenchStepCounter", [](auto& t) {
    t.Method("Step", &StepCounter::Step);
});

void CharactersWithThreeLayers(benchmark::State& state) {
    // Set before the engine exists, so that information and warning lines add nothing to the
    // measured frames.
    engine::Debug::SetFilterLevel(engine::LogLevel::Error);
    engine::Engine eng;
    auto& assets = eng.Service<engine::AnimationAssets>();
    const auto* idle = assets.Add(engine::AnimationClip{"Idle", 2.0f, true, {}});
    const auto* walk =
        assets.Add(engine::AnimationClip{"Walk", 1.0f, true, {{0.25f, "Step", {}}, {0.75f, "Step", {}}}});
    const auto* punch = assets.Add(engine::AnimationClip{"Punch", 0.8f, false, {{0.4f, "Step", {}}}});
    const auto* face = assets.Add(engine::AnimationClip{"Chew", 0.5f, true, {}});
    engine::AnimationTransition movement;
    // Idle sits at 0 and walk at 1, so the parameter set on each character picks its place between
    // the two.
    movement.mixer = {{idle, 0.0f}, {walk, 1.0f}};

    const int count = static_cast<int>(state.range(0));
    std::vector<engine::ClipPlayer*> players;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Npc " + std::to_string(i));
        go->AddComponent<StepCounter>();
        auto* player = go->AddComponent<engine::ClipPlayer>();
        // The cast is unchecked, so the transition played here must be one that yields a linear
        // mixer.
        auto* mixer = static_cast<engine::LinearMixerState*>(player->Layer(0)->Play(movement));
        // Parameters run from 0 to 0.9 and repeat every ten characters: number 13 gets 0.3.
        mixer->SetParameter(static_cast<float>(i % 10) / 10.0f);
        player->Layer(2)->Play(face, 0.2f);
        players.push_back(player);
    }
    // One frame of zero length before the loop keeps first-frame work out of the timing.
    eng.Step(0.0);
    int frame = 0;
    for (auto _ : state) {
        // A few characters start an action each frame; it ends by fading its layer out.
        for (int k = 0; k < 4; ++k) {
            // Goes round the characters four at a time. With 200 of them, frame 0 takes 0 to 3,
            // frame 49 takes 196 to 199 and frame 50 starts again at 0, so each one punches every
            // 50 frames, about 0.83 s. With 500 it is every 125 frames.
            engine::AnimationLayer* action = players[(frame * 4 + k) % count]->Layer(1);
            engine::AnimationState* s = action->Play(punch, 0.2f);
            // The layer pointer is captured by value because the local variable is gone by the
            // time the event fires.
            s->SetEndEvent([action] { action->StartFade(0.0f, 0.2f); });
        }
        eng.Step(1.0 / 60.0);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(CharactersWithThreeLayers)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
