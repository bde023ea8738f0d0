#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/config/ConfigManager.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"
#include "framework/sound/AudioAssistant.h"
#include "support/EngineTestSupport.h"

namespace game_test {

// An engine over the default park's data with the event hub and the configuration holder in place,
// as the splash scene sets them up; the game root only when a test asks for it.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AudioAssistant::MixBuffer.clear();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{"", data.path()});
        engine->Step(0.0);
        hub = EventGlobalManager::Instance();
        engine::GameObject* holder = engine::GameObject::Create("ConfigManager");
        holder->SetActive(false);
        config = holder->AddComponent<ConfigManager>();
        engine::AssetStore& assets = engine->assets();
        config->audioCfg = assets.Load<SoundConfig>("SoundConfig");
        config->gameCfg = assets.Load<GameConfig>("GameConfig");
        config->uiConfig = assets.Load<UiConfig>("UiConfig");
        config->iapConfig = assets.Load<IapConfig>("IapConfig");
        holder->SetActive(true);
    }
    void TearDown() override {
        engine.reset();
        engine::Debug::SetFilterLevel(engine::LogLevel::Info);
    }

    // The game root with its saved record, held before its first frame so it starts no services and
    // loads no scene.
    GameManager* AddGameManager() {
        GameManager::logFilterOnStart = engine::LogLevel::Info;
        GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetEnabled(false);
        return manager;
    }

    void Frames(int count, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            engine->Step(delta);
    }
    // Steps whole frames until `seconds` of game time have passed since now.
    void Seconds(double seconds, double delta = 1.0 / 60.0) {
        Frames(static_cast<int>(seconds / delta + 0.5), delta);
    }

    testing_support::TempDir data;
    std::unique_ptr<engine::Engine> engine;
    EventGlobalManager* hub = nullptr;
    ConfigManager* config = nullptr;
};

}  // namespace game_test
