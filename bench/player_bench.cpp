// One frame of the avatar with every module the game has: walking under the stick, looking with the
// pad, the fall-out check, the camera rig and the brain.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/InputSystem.h"
#include "framework/camera/CamController.h"
#include "player/Player.h"
#include "player/modules/PlayerCameraMovementModule.h"
#include "player/modules/PlayerMovementModule.h"
#include "player/movement/PlayerDefaultMovement.h"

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

    GameObject* output = GameObject::Create("Main Camera");
    output->SetTag(engine::Camera::kMainCameraTag);
    output->AddComponent<engine::Camera>();
    auto* brain = output->AddComponent<engine::CameraBrain>();
    GameObject* vCamObject = GameObject::Create("Player VCam");
    auto* playerVCam = vCamObject->AddComponent<engine::VirtualCamera>();
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->SetActive(false);
    auto* rig = rigObject->AddComponent<CamController>();
    rig->cinemachineBrain = brain;
    rig->playerCam = playerVCam;
    rig->fpvCam = GameObject::Create("FPV")->AddComponent<engine::Camera>();
    rigObject->SetActive(true);

    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetParent(root->transform(), false);
    cam->transform()->SetLocalPosition({0, 1.6f, 0});
    playerVCam->follow = cam->transform();
    auto* controller = root->AddComponent<engine::CharacterController>();
    controller->center = {0, 1, 0};
    auto* walking = root->AddComponent<PlayerDefaultMovement>();
    auto* movement = root->AddComponent<PlayerMovementModule>();
    auto* camera = root->AddComponent<PlayerCameraMovementModule>();
    auto* player = root->AddComponent<Player>();
    walking->controller = controller;
    walking->movementModule = movement;
    walking->moveTrans = root->transform();
    walking->cameraTrans = cam->transform();
    walking->rotateSpeed = 1.0f;
    walking->jumpForce = 2.0f;
    walking->minRotateAngle = -70.0f;
    walking->maxRotateAngle = 70.0f;
    movement->defaultMovement = walking;
    movement->movements.Set(PlayerMovementType::Default, walking);
    movement->defaultSpawnPoint = GameObject::Create("Spawn")->transform();
    camera->camTrans = cam->transform();
    camera->originPoint = cam->transform();
    camera->vCamsContainer = root->transform();
    player->movementModule = movement;
    player->cameraMovementModule = camera;
    root->SetActive(true);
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
