#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/InputSystem.h"
#include "support/EngineTestSupport.h"
#include "support/TestCameraRig.h"
#include "support/TestPlayer.h"

// A flat floor, a camera rig with the player's camera and three mode cameras, and the avatar with
// its movement and camera modules, as the park scene wires them. Steps at 60 frames a second.
class PlayerFixture : public ::testing::Test,
                      protected testing_support::EngineFixture,
                      protected testing_support::TestCameraRig,
                      protected testing_support::TestPlayer {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        _quiet = std::make_unique<testing_support::LogCapture>();
        Start();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
        BuildRig();

        spawn = engine::GameObject::Create("Spawn")->transform();
        spawn->SetPositionAndRotation({5.0f, 0.0f, 5.0f}, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));

        BuildAvatar({.walking = true, .spawnPoint = spawn, .cameras = this});
        root->SetActive(true);
        Frames(2);
    }

    void TearDown() override {
        if (engine) engine->Quit();
        engine.reset();
        _quiet.reset();
    }

    engine::InputSystem& Input() { return engine::InputSystem::Current(); }
    void Stick(float x, float y) { Input().SetStick("<Gamepad>/leftStick", {x, y}); }
    engine::Vector3 Position() const { return root->transform()->position(); }

    engine::Transform* spawn = nullptr;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};
