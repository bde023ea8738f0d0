/*
 * Plays the park's own scene with its own input scripts, as a check that the data and the player
 * code fit together. SetUp starts an engine, loads the scene and steps until a player appears; the
 * tests then step on by hand at 60 frames a second until a given engine time. Things that hold
 * only for a moment, such as being in the air or focusing the ball, are collected during the loop
 * and checked after it. Log output is captured from before the engine exists, so complaints from
 * loading can be checked too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ObjectLookup.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBrain.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputSystem.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/GameConfig.h"
#include "player/Player.h"
#include "player/hittables/BasicHittable.h"
#include "player/interaction/InteractData.h"
#include "player/items/BasePickableItem.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerInteractModule.h"
#include "player/modules/PlayerModelModule.h"
#include "player/movement/PlayerDefaultMovement.h"
#include "support/EngineTestSupport.h"

namespace {

// The default park's gameplay scene with its player, walked by the park's own input script.
class ParkWalk : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before the engine, so messages logged while it starts and loads are captured as
        // well.
        _quiet = std::make_unique<testing_support::LogCapture>();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{"", data.path()});
        engine->scenes().LoadSceneAsync(2);
        // Loading is asynchronous, so frames are needed before the player exists. The limit of ten
        // keeps a failed load from hanging here; the test then stops at its own null check.
        for (int i = 0; i < 10 && !engine::FindObjectOfType<Player>(); ++i)
            engine->Step(1.0 / 60.0);
    }
    void TearDown() override {
        engine->Quit();
        // Destroyed here while the log capture is still alive. Left to the destructor, the order
        // would be reversed, because members go in reverse order of declaration and _quiet is
        // declared after engine.
        engine.reset();
    }
    // Declared before engine, so the directory outlives the engine that was given its path.
    testing_support::TempDir data;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};

TEST_F(ParkWalk, TheScriptWalksThePlayerUpTheStepsJumpsAndTurnsIt) {
    Player* player = engine::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    auto* walking = player->GetComponent<PlayerDefaultMovement>();
    ASSERT_NE(walking, nullptr);
    ASSERT_TRUE(engine::InputScript::Play(engine->assetsRoot() + "/scripts/player-walk.jsonl",
                                          engine::InputSystem::Current()));
    float highest = 0.0f;
    bool airborne = false;
    while (engine->clock().unscaledTime() < 9.0) {
        engine->Step(1.0 / 60.0);
        // Taken every frame, because the player may have come down again from the highest point or
        // the jump by the time the loop ends.
        highest = std::max(highest, player->transform()->position().y);
        airborne = airborne || !walking->IsGrounded();
    }
    EXPECT_GT(player->transform()->position().z, 13.0f) << "walked forward";
    EXPECT_GT(highest, 0.5f) << "climbed the kerb";
    EXPECT_TRUE(airborne) << "jumped";
    // The turn is checked later than the walk; the script keeps playing across both loops.
    while (engine->clock().unscaledTime() < 10.4)
        engine->Step(1.0 / 60.0);
    EXPECT_GT(walking->yaw, 100.0f) << "looked to the right";
    EXPECT_FALSE(_quiet->Contains("reference to missing object"));
}

TEST_F(ParkWalk, TheParkPlayerWiresItsHandsAndBodyWithTheirClips) {
    Player* player = engine::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    PlayerAnimationModule* animation = player->AnimationModule();
    PlayerModelModule* model = player->ModelModule();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(animation->ThrowDuration(), 0.6f);
    EXPECT_EQ(animation->punchAnims.size(), 2u);
    EXPECT_NE(animation->inspectAnim, nullptr);
    EXPECT_NE(animation->CharacterAnimation(), nullptr);
    ASSERT_TRUE(model->handTrans);
    EXPECT_TRUE(model->fullBodyModel);
    // The capture has been running since SetUp, so these two checks also cover what was logged
    // while the scene loaded.
    EXPECT_FALSE(_quiet->Contains("not registered"));
    EXPECT_FALSE(_quiet->Contains("could not be loaded"));
    // Thrown through the clip player of the park's hands, the throw reaches its event.
    int thrown = 0;
    // The callback is reached by stepping, from an event in the throw clip. Twenty frames are a
    // third of a second, so the event has to come well before the 0.6 s throw duration is over,
    // and it must come exactly once.
    animation->Throw([&] { ++thrown; });
    for (int i = 0; i < 20; ++i)
        engine->Step(1.0 / 60.0);
    EXPECT_EQ(thrown, 1);
    EXPECT_FALSE(_quiet->Contains("has no receiver"));
}

TEST_F(ParkWalk, TheDefaultSessionTakesTheBallAndThrowsItAtTheTargetBoard) {
    Player* player = engine::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->InteractModule(), nullptr);
    InteractData* data = player->InteractModule()->Data();
    ASSERT_NE(data, nullptr);
    auto* ball = engine::GameObject::Find("Ball")->GetComponent<BasePickableItem>();
    auto* board = engine::GameObject::Find("Target Board")->GetComponent<BasicHittable>();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(board, nullptr);
    // The splash scene, skipped here, is where the game's configuration comes in.
    ConfigManager::Instance()->gameCfg = engine->assets().Load<GameConfig>("GameConfig");
    int picked = 0;
    int hits = 0;
    bool focused = false;
    ball->PickedEvent().AddListener(&picked, [&picked] { ++picked; });
    board->onHit.AddListener([&hits] { ++hits; });
    ASSERT_TRUE(engine::InputScript::Play(engine->assetsRoot() + "/scripts/default.jsonl",
                                          engine::InputSystem::Current()));
    while (engine->clock().unscaledTime() < 28.0) {
        engine->Step(1.0 / 60.0);
        // Stays true once set, since the ball need not be in focus any more when the loop ends.
        focused = focused || data->FocusingItem() == ball;
    }
    EXPECT_TRUE(focused) << "the walk ends looking at the ball";
    EXPECT_EQ(picked, 1);
    // One pick together with an empty hand means that the script both took the ball and let it go
    // again.
    EXPECT_FALSE(ball->IsInHand());
    EXPECT_EQ(data->CarryingItem(), nullptr);
    // Exactly one: a second report from the same throw would fail here as well.
    EXPECT_EQ(hits, 1) << "the throw hits the board";
}

}  // namespace
