#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/anim/CharacterAnimationBase.h"
#include "player/Player.h"
#include "player/modules/IPlayerInteraction.h"
#include "player/modules/IPlayerPunch.h"
#include "player/modules/PlayerAnimationEventListener.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerInteractModule.h"
#include "player/modules/PlayerModelModule.h"
#include "support/EngineTestSupport.h"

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
class PlayerHandsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        _quiet = std::make_unique<testing_support::LogCapture>();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{"", data.path()});
        engine::AnimationAssets& assets = engine->Service<engine::AnimationAssets>();

        root = engine::GameObject::Create("Player");
        root->SetActive(false);
        cameraTrans = engine::GameObject::Create("Camera")->transform();
        cameraTrans->SetParent(root->transform(), false);
        cameraTrans->SetLocalPosition({0.0f, 1.6f, 0.0f});
        engine::GameObject* hands = engine::GameObject::Create("Hands");
        handTrans = hands->transform();
        handTrans->SetParent(cameraTrans, false);
        handTrans->SetLocalPosition(kHandRest);
        handsAnimator = hands->AddComponent<engine::Animator>();
        handsAnimator->SetController(assets.Get<engine::AnimatorController>("Player/Hands"));
        hands->AddComponent<engine::ClipPlayer>();
        handsAction = hands->AddComponent<CharacterAnimationBase>();
        listener = hands->AddComponent<PlayerAnimationEventListener>();
        handMesh = engine::GameObject::Create("Hand Mesh");
        handMesh->transform()->SetParent(handTrans, false);
        blendRotate = engine::GameObject::Create("Hand Blend")->transform();
        blendRotate->SetParent(handTrans, false);
        fullBody = engine::GameObject::Create("Full Body");
        fullBody->transform()->SetParent(root->transform(), false);
        bodyAnimator = fullBody->AddComponent<engine::Animator>();
        bodyAnimator->SetController(assets.Get<engine::AnimatorController>("Player/Body"));
        fullBody->SetActive(false);

        model = root->AddComponent<PlayerModelModule>();
        animation = root->AddComponent<PlayerAnimationModule>();
        interaction = root->AddComponent<FakeInteraction>();
        punch = root->AddComponent<FakePunch>();
        player = root->AddComponent<Player>();
        model->handTrans = handTrans;
        model->cameraTrans = cameraTrans;
        model->handModelMesh = handMesh;
        model->handBlendRotate = blendRotate;
        model->fullBodyModel = fullBody;
        animation->animator = handsAnimator;
        animation->fullBodyAnimator = bodyAnimator;
        animation->characterAnimation = handsAction;
        animation->throwAnim = assets.Clip("Player/HandsThrow");
        animation->inspectAnim = assets.Clip("Player/HandsInspect");
        animation->punchAnims = {assets.Clip("Player/HandsPunchLeft"), assets.Clip("Player/HandsPunchRight")};
        listener->player = player;
        player->modelModule = model;
        player->animationModule = animation;
        player->interactModule = interaction;
        player->punchModule = punch;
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

    static constexpr engine::Vector3 kHandRest{0.2f, -0.3f, 0.4f};

    testing_support::TempDir data;
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* root = nullptr;
    engine::Transform* cameraTrans = nullptr;
    engine::Transform* handTrans = nullptr;
    engine::Transform* blendRotate = nullptr;
    engine::GameObject* handMesh = nullptr;
    engine::GameObject* fullBody = nullptr;
    engine::Animator* handsAnimator = nullptr;
    engine::Animator* bodyAnimator = nullptr;
    CharacterAnimationBase* handsAction = nullptr;
    PlayerAnimationEventListener* listener = nullptr;
    PlayerModelModule* model = nullptr;
    PlayerAnimationModule* animation = nullptr;
    FakeInteraction* interaction = nullptr;
    FakePunch* punch = nullptr;
    Player* player = nullptr;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};
