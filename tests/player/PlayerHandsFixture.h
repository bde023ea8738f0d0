#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Engine.h"
#include "player/modules/IPlayerInteraction.h"
#include "player/modules/IPlayerPunch.h"
#include "player/modules/PlayerInteractModule.h"
#include "support/EngineTestSupport.h"
#include "support/TestPlayer.h"

// Stands in for the interaction module: counts finished picks and says whether the hands are full.
class FakeInteraction : public PlayerInteractModule {
public:
    bool carrying = false;
    int picks = 0;
    engine::Relay<> completeDrink, readyGetLiquid, doneGetLiquid;

    bool IsNotCarryingItem() const override { return !carrying; }
    void TryPickCurrentCarryingItem() override { ++picks; }
    engine::Relay<>& OnCompleteDrink() override { return completeDrink; }
    engine::Relay<>& OnReadyGetLiquid() override { return readyGetLiquid; }
    engine::Relay<>& OnDoneGetLiquid() override { return doneGetLiquid; }
};

class FakePunch : public PlayerBaseModule, public IPlayerPunch {
public:
    bool punching = false;
    bool IsPunching() const override { return punching; }
};

// The avatar with its camera, animated hands and full body over the game's own animation data, and
// the model and animation modules wired as the park wires them. Steps at 60 frames a second.
class PlayerHandsFixture : public ::testing::Test, protected testing_support::TestPlayer {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        _quiet = std::make_unique<testing_support::LogCapture>();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{"", data.path()});
        BuildAvatar(
            {.hands = true,
             .model = true,
             .interact =
                 [this](engine::GameObject* o) { return interaction = o->AddComponent<FakeInteraction>(); },
             .punch = [this](engine::GameObject* o) { return punch = o->AddComponent<FakePunch>(); }});
        engine::AnimationAssets& assets = engine->Service<engine::AnimationAssets>();
        animation->inspectAnim = assets.Clip("Player/HandsInspect");
        animation->punchAnims = {assets.Clip("Player/HandsPunchLeft"), assets.Clip("Player/HandsPunchRight")};
        root->SetActive(true);
    }

    void TearDown() override {
        if (engine) engine->Quit();
        engine.reset();
        _quiet.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Step(kFrame);
    }
    // The hands' position in the camera's frame.
    engine::Vector3 HandInCamera() const { return cameraTrans->InverseTransformPoint(handTrans->position()); }

    testing_support::TempDir data;
    std::unique_ptr<engine::Engine> engine;
    FakeInteraction* interaction = nullptr;
    FakePunch* punch = nullptr;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};
