// One frame of the avatar with every module the game has: walking under the stick, looking with the
// pad, the fall-out check, the camera rig and the brain.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/InputSystem.h"
#include "support/TestCameraRig.h"
#include "support/TestPlayer.h"

namespace {

using engine::GameObject;

std::unique_ptr<engine::Engine> Park() {
    auto e =
        std::make_unique<engine::Engine>(engine::EngineOptions{"/nonexistent-assets", "/tmp/park-bench"});
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
    for (int i = 0; i < 20; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->SetPosition(
            {static_cast<float>(i % 5) * 6.0f - 12.0f, 0.5f, 20.0f + (i / 5) * 6.0f});
        crate->AddComponent<engine::BoxCollider>();
    }

    testing_support::TestCameraRig cameras;
    cameras.BuildRig();
    testing_support::TestPlayer avatar;
    avatar.BuildAvatar(
        {.walking = true, .spawnPoint = GameObject::Create("Spawn")->transform(), .cameras = &cameras});
    cameras.playerVCam->follow = avatar.cameraTrans;
    avatar.root->SetActive(true);
    return e;
}

void BM_PlayerFrame(benchmark::State& state) {
    engine::Debug::SetFilterLevel(engine::LogLevel::Error);
    auto e = Park();
    engine::InputSystem& input = engine::InputSystem::Current();
    input.SetStick("<Gamepad>/leftStick", {0.3f, 1.0f});
    e->Step(1.0 / 60.0);
    int frame = 0;
    for (auto _ : state) {
        // Walk in a wide circle, looking around, jumping now and then.
        input.InjectPadDelta("Rotate", {(frame % 120) < 60 ? 4.0f : -4.0f, 1.0f});
        if (frame % 90 == 0) input.TapAction("Jump");
        e->Step(1.0 / 60.0);
        ++frame;
    }
    engine::Debug::SetFilterLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_PlayerFrame);

}  // namespace
