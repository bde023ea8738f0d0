/*
 * Checks that activating a player object initialises the modules in its slots once each, in a
 * fixed order, and that empty slots are logged without stopping the others. Test modules run the
 * real Init and then add their name to the shared list initOrder, which the tests compare with the
 * expected order. The object is kept inactive while components and slots are set up, because the
 * wiring reads the slots on activation. SetUp empties the list, so one test's names don't reach
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "player/Player.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerBaseModule.h"
#include "player/modules/PlayerCameraMovementModule.h"
#include "player/modules/PlayerInteractModule.h"
#include "player/modules/PlayerModelModule.h"
#include "player/modules/PlayerMovementModule.h"
#include "support/EngineTestSupport.h"

namespace {

std::vector<std::string> initOrder;

// A module that notes when the player wires it.
class NotedModule : public PlayerBaseModule {
public:
    std::string label;
    // The label is read here, at wiring time, so it must be set after AddComponent and before the
    // object is activated.
    void Init(Player* playerParam) override {
        PlayerBaseModule::Init(playerParam);
        initOrder.push_back(label);
    }
};

// Derives from the real movement module, so the player wires it as usual, and its name is noted
// only after the real Init has returned. The camera, model, interact and animation versions below
// work the same way.
class NotedMovementModule : public PlayerMovementModule {
public:
    void Init(Player* playerParam) override {
        PlayerMovementModule::Init(playerParam);
        initOrder.push_back("Movement");
    }
};

class NotedCameraModule : public PlayerCameraMovementModule {
public:
    void Init(Player* playerParam) override {
        PlayerCameraMovementModule::Init(playerParam);
        initOrder.push_back("CameraMovement");
    }
};

class NotedModelModule : public PlayerModelModule {
public:
    void Init(Player* playerParam) override {
        PlayerModelModule::Init(playerParam);
        initOrder.push_back("Model");
    }
};

class NotedInteractModule : public PlayerInteractModule {
public:
    void Init(Player* playerParam) override {
        PlayerInteractModule::Init(playerParam);
        initOrder.push_back("Interact");
    }
};

class NotedAnimationModule : public PlayerAnimationModule {
public:
    void Init(Player* playerParam) override {
        PlayerAnimationModule::Init(playerParam);
        initOrder.push_back("Animation");
    }
};

class PlayerWiring : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        initOrder.clear();
        Start();
    }
    void TearDown() override {
        // The engine is told to quit while it still exists, and only then destroyed. The scratch
        // folders are members of the fixture and go later.
        engine->Quit();
        engine.reset();
    }
};

TEST_F(PlayerWiring, ModulesAreInitialisedOnceInTheirFixedOrder) {
    engine::GameObject* root = engine::GameObject::Create("Player");
    // Keeps the player from wiring while its slots are still empty.
    root->SetActive(false);
    Player* player = root->AddComponent<Player>();
    // Slots in the order of the avatar's fields, not of the wiring.
    struct Slot {
        engine::Handle<PlayerBaseModule> Player::*field;
        const char* label;
    };
    // These slots share the base module's handle type, so one table of member pointers can fill
    // them. The five slots after the loop take modules of their own classes and are set one by
    // one.
    const Slot slots[] = {{&Player::peeModule, "Pee"},     {&Player::fishingModule, "Fishing"},
                          {&Player::pushModule, "Push"},   {&Player::punchModule, "Punch"},
                          {&Player::soundModule, "Sound"}, {&Player::healthModule, "Health"},
                          {&Player::fxModule, "Fx"}};
    for (const Slot& slot : slots) {
        NotedModule* module = root->AddComponent<NotedModule>();
        module->label = slot.label;
        player->*slot.field = module;
    }
    player->interactModule = root->AddComponent<NotedInteractModule>();
    player->animationModule = root->AddComponent<NotedAnimationModule>();
    player->modelModule = root->AddComponent<NotedModelModule>();
    player->cameraMovementModule = root->AddComponent<NotedCameraModule>();
    player->movementModule = root->AddComponent<NotedMovementModule>();
    root->SetActive(true);
    // This differs from the order in which the components were added: Pee was added first but
    // comes eighth, and Movement was added last but comes first. Wiring by component order would
    // fail here.
    const std::vector<std::string> expected = {"Movement", "CameraMovement", "Model",   "Animation",
                                               "Interact", "Push",           "Fishing", "Pee",
                                               "Punch",    "Sound",          "Health",  "Fx"};
    EXPECT_EQ(initOrder, expected);
    EXPECT_EQ(Player::Instance(), player);
    // Looking up the base type finds all twelve modules, and each must point back to this player.
    for (auto* module : root->GetComponents<PlayerBaseModule>())
        EXPECT_EQ(module->player.get(), player);
    // Later frames must not run Init again, so the list keeps its twelve names.
    Frames(3);
    EXPECT_EQ(initOrder.size(), expected.size()) << "wired once";
}

TEST_F(PlayerWiring, MissingSlotsAreNamedAndTheRestIsStillWired) {
    // The capture must exist before activation, since that is when the empty slots are reported.
    testing_support::LogCapture log;
    engine::GameObject* root = engine::GameObject::Create("Player");
    root->SetActive(false);
    Player* player = root->AddComponent<Player>();
    NotedModule* health = root->AddComponent<NotedModule>();
    health->label = "Health";
    player->healthModule = health;
    root->SetActive(true);
    EXPECT_EQ(initOrder, std::vector<std::string>{"Health"});
    // The text is matched as part of a line, so this checks the first three missing names, which
    // follow the wiring order.
    EXPECT_TRUE(log.Contains("player modules not set: MovementModule, CameraMovementModule, ModelModule"));
}

}  // namespace
