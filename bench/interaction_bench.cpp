// The player's focus scan in a park corner full of props: one view ray (and, when it misses, one
// sphere cast) plus the focus rule. Scanning every frame measures one scan; the game scans every
// 0.04 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineProfile.h"
#include "framework/layers/Layer.h"
#include "player/interaction/InteractData.h"
#include "player/items/BaseInteractable.h"
#include "support/EquipPickable.h"
#include "support/TestPlayer.h"

namespace {

using engine::GameObject;

struct Corner {
    std::unique_ptr<engine::Engine> engine;
    testing_support::TestPlayer avatar;
    InteractData shared;
    engine::OutlineProfile profile;
};

// 200 props and 100 loose items around the avatar, which turns on the spot so the view sweeps
// across them, hitting some and missing others.
std::unique_ptr<Corner> Build(float scanInterval) {
    auto corner = std::make_unique<Corner>();
    corner->engine = std::make_unique<engine::Engine>(engine::EngineOptions{"", "/tmp/park-bench"});
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < 300; ++i) {
        GameObject* thing = GameObject::Create(i < 200 ? "Prop" : "Item");
        thing->SetLayer(Layer::Interactable());
        const float angle = static_cast<float>(i) * 0.7f;
        const float distance = 1.5f + static_cast<float>(i % 7) * 0.5f;
        thing->transform()->SetPosition({distance * std::sin(angle), 1.2f, distance * std::cos(angle)});
        if (i < 200) {
            thing->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
            thing->AddComponent<BaseInteractable>()->highlight = thing->AddComponent<engine::Outline>();
        } else {
            testing_support::EquipPickable(thing);
        }
    }
    testing_support::TestPlayer& avatar = corner->avatar;
    avatar.BuildAvatar({.walking = true, .hands = true, .holds = true, .interact = [](GameObject* o) {
                            return o->AddComponent<PlayerInteractModule>();
                        }});
    PlayerInteractModule* interact = avatar.interact;
    interact->raycastOrigin = avatar.cameraTrans;
    interact->throwDirection = avatar.cameraTrans;
    interact->interactLayer = engine::LayerMask(1 << Layer::Interactable());
    interact->interactRange = 3.0f;
    interact->focusScanInterval = scanInterval;
    interact->carryItemContainerMap.Set(CarryType::RightHandLoose, avatar.looseHold);
    interact->interactData = &corner->shared;
    interact->highlightProfile = &corner->profile;
    avatar.root->SetActive(true);
    corner->engine->Step(1.0 / 60.0);
    return corner;
}

void RunFrames(benchmark::State& state, float scanInterval) {
    engine::Debug::SetFilterLevel(engine::LogLevel::Error);
    auto corner = Build(scanInterval);
    engine::Transform* body = corner->avatar.root->transform();
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw += 1.5f;
        body->SetRotation(engine::Quaternion::Euler({0.0f, yaw, 0.0f}));
        corner->engine->Step(1.0 / 60.0);
    }
    engine::Debug::SetFilterLevel(engine::LogLevel::Info);
}

// A frame with a scan in every frame, against one at the game's interval: the difference is the scan.
void BM_FrameScanningEveryFrame(benchmark::State& state) {
    RunFrames(state, 0.0f);
}
BENCHMARK(BM_FrameScanningEveryFrame);

void BM_FrameScanningAtTheGamesInterval(benchmark::State& state) {
    RunFrames(state, 0.04f);
}
BENCHMARK(BM_FrameScanningAtTheGamesInterval);

}  // namespace
