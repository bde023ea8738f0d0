#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "framework/camera/CamController.h"

namespace testing_support {

// The park's camera rig: the main camera with its brain, the player's virtual camera, the three
// mode cameras the avatar switches to and the first-person camera, under a running CamController.
// The virtual cameras start off; the rig turns the player's on.
struct TestCameraRig {
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* playerVCam = nullptr;
    engine::VirtualCamera* initVCam = nullptr;
    engine::VirtualCamera* thirdPersonVCam = nullptr;
    engine::VirtualCamera* deadVCam = nullptr;
    engine::Camera* fpvCam = nullptr;
    CamController* rig = nullptr;

    void BuildRig() {
        engine::GameObject* output = engine::GameObject::Create("Main Camera");
        output->SetTag(engine::Camera::kMainCameraTag);
        output->AddComponent<engine::Camera>();
        brain = output->AddComponent<engine::CameraBrain>();
        playerVCam = MakeVCam("Player VCam");
        initVCam = MakeVCam("Init VCam");
        thirdPersonVCam = MakeVCam("Third Person VCam");
        deadVCam = MakeVCam("Dead VCam");
        fpvCam = engine::GameObject::Create("FPV Camera")->AddComponent<engine::Camera>();

        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigObject->SetActive(false);
        rig = rigObject->AddComponent<CamController>();
        rig->cinemachineBrain = brain;
        rig->playerCam = playerVCam;
        rig->fpvCam = fpvCam;
        rigObject->SetActive(true);
    }

    static engine::VirtualCamera* MakeVCam(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::VirtualCamera* vCam = object->AddComponent<engine::VirtualCamera>();
        object->SetActive(false);
        return vCam;
    }
};

}  // namespace testing_support
