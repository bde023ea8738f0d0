#pragma once

#include <gtest/gtest.h>

#include <memory>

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
#include "support/EngineTestSupport.h"

// A flat floor, a camera rig with the player's camera and three mode cameras, and the avatar with
// its movement and camera modules, as the park scene wires them. Steps at 60 frames a second.
class PlayerFixture : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        _quiet = std::make_unique<testing_support::LogCapture>();
        Start();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};

        engine::GameObject* output = engine::GameObject::Create("Main Camera");
        output->SetTag(engine::Camera::kMainCameraTag);
        output->AddComponent<engine::Camera>();
        brain = output->AddComponent<engine::CameraBrain>();
        playerVCam = MakeVCam("Player VCam");
        initVCam = MakeVCam("Init VCam");
        thirdPersonVCam = MakeVCam("Third Person VCam");
        deadVCam = MakeVCam("Dead VCam");
        engine::GameObject* fpv = engine::GameObject::Create("FPV Camera");
        fpvCam = fpv->AddComponent<engine::Camera>();

        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigObject->SetActive(false);
        rig = rigObject->AddComponent<CamController>();
        rig->cinemachineBrain = brain;
        rig->playerCam = playerVCam;
        rig->fpvCam = fpvCam;
        rigObject->SetActive(true);

        spawn = engine::GameObject::Create("Spawn")->transform();
        spawn->SetPositionAndRotation({5.0f, 0.0f, 5.0f}, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));

        BuildPlayer();
    }

    void TearDown() override {
        if (engine) engine->Quit();
        engine.reset();
        _quiet.reset();
    }

    engine::VirtualCamera* MakeVCam(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::VirtualCamera* vCam = object->AddComponent<engine::VirtualCamera>();
        object->SetActive(false);
        return vCam;
    }

    virtual void BuildPlayer() {
        root = engine::GameObject::Create("Player");
        root->SetActive(false);
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetParent(root->transform(), false);
        cameraObject->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        engine::GameObject* origin = engine::GameObject::Create("Camera Origin");
        origin->transform()->SetParent(root->transform(), false);
        origin->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
        engine::GameObject* dartPlace = engine::GameObject::Create("Dart Place");
        dartPlace->transform()->SetParent(root->transform(), false);
        dartPlace->transform()->SetLocalPosition({0.0f, 1.2f, 0.5f});
        fullBody = engine::GameObject::Create("Full Body");
        fullBody->transform()->SetParent(root->transform(), false);
        fullBody->SetActive(false);

        controller = root->AddComponent<engine::CharacterController>();
        controller->center = {0.0f, 1.0f, 0.0f};
        controller->radius = 0.4f;
        controller->height = 2.0f;
        controller->stepOffset = 0.35f;
        walking = root->AddComponent<PlayerDefaultMovement>();
        movement = root->AddComponent<PlayerMovementModule>();
        camera = root->AddComponent<PlayerCameraMovementModule>();
        player = root->AddComponent<Player>();

        walking->controller = controller;
        walking->movementModule = movement;
        walking->moveTrans = root->transform();
        walking->cameraTrans = cameraObject->transform();
        walking->rotateSpeed = 1.0f;
        walking->jumpForce = 2.0f;
        walking->minRotateAngle = -70.0f;
        walking->maxRotateAngle = 70.0f;
        movement->defaultMovement = walking;
        movement->movements.Set(PlayerMovementType::Default, walking);
        movement->defaultSpawnPoint = spawn;
        camera->camTrans = cameraObject->transform();
        camera->originPoint = origin->transform();
        camera->vCamsContainer = root->transform();
        camera->fullBodyModel = fullBody;
        camera->cameras.Set(CameraMode::Init, {initVCam, false});
        camera->cameras.Set(CameraMode::ThirdPerson, {thirdPersonVCam, true});
        camera->cameras.Set(CameraMode::Dead, {deadVCam, true});
        camera->camLocationMap.Set(VCamLocation::Default, origin->transform());
        camera->camLocationMap.Set(VCamLocation::DartGame, dartPlace->transform());
        player->movementModule = movement;
        player->cameraMovementModule = camera;
        root->SetActive(true);
        Frames(2);
    }

    engine::InputSystem& Input() { return engine::InputSystem::Current(); }
    void Stick(float x, float y) { Input().SetStick("<Gamepad>/leftStick", {x, y}); }
    engine::Vector3 Position() const { return root->transform()->position(); }

    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* playerVCam = nullptr;
    engine::VirtualCamera* initVCam = nullptr;
    engine::VirtualCamera* thirdPersonVCam = nullptr;
    engine::VirtualCamera* deadVCam = nullptr;
    engine::Camera* fpvCam = nullptr;
    CamController* rig = nullptr;
    engine::Transform* spawn = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* fullBody = nullptr;
    engine::CharacterController* controller = nullptr;
    PlayerDefaultMovement* walking = nullptr;
    PlayerMovementModule* movement = nullptr;
    PlayerCameraMovementModule* camera = nullptr;
    Player* player = nullptr;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};
