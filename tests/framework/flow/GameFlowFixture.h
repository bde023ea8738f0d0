#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "framework/flow/GameManager.h"
#include "support/EngineTestSupport.h"

// A small park of the three scenes: the logo with its controller, the splash with the application
// objects (hub, configuration, interface, root), an empty gameplay scene. The clock is frozen, the
// log is kept at info, and the game's statics start fresh for every test.
class GameFlowFixture : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    static engine::DateTime FixedUtc() { return engine::DateTime(2024, 3, 15, 5, 30, 0, 0, engine::DateTimeKind::Utc); }

    void SetUp() override {
        _quiet = std::make_unique<testing_support::LogCapture>();
        engine::WallClock::SetFixed(FixedUtc());
        engine::Debug::SetFilterLevel(engine::LogLevel::Info);
        GameManager::logFilterOnStart = engine::LogLevel::Info;
        GameManager::isGameStarted = false;
        assets.Write("scenes/build.json", R"({"scenes": ["logo", "splash", "gameplay"]})");
        assets.Write("scenes/logo.json",
                     R"({"objects": [{"name": "Logo", "components": [{"type": "LogoSceneController"}]}]})");
        WriteSplash("");
        assets.Write("scenes/gameplay.json", R"({"objects": [{"name": "Ground"}]})");
        assets.Write("config/GameConfig.json", R"({"type": "GameConfig", "maxOfflineRemindMinute": 720})");
        assets.Write("config/SoundConfig.json", R"({"type": "SoundConfig"})");
        assets.Write("config/UiConfig.json", R"({"type": "UiConfig"})");
        assets.Write("config/IapConfig.json", R"({"type": "IapConfig"})");
        assets.Write("config/QzGameSetting.json", R"({"type": "QzGameSetting"})");
    }

    void TearDown() override {
        if (engine) engine->Quit();
        engine.reset();
        engine::WallClock::UseSystem();
        engine::Debug::SetFilterLevel(engine::LogLevel::Info);
        GameManager::logFilterOnStart = engine::LogLevel::Warning;
        _quiet.reset();
    }

    // The splash scene, with extra objects (JSON, comma first) placed after the hub and before the root.
    void WriteSplash(const std::string& extraObjects) {
        assets.Write("scenes/splash.json", R"({"objects": [
          {"name": "Hub", "components": [{"type": "EventGlobalManager"}]},
          {"name": "Config", "components": [{"type": "ConfigManager", "fields": {
            "audioCfg": {"asset": "SoundConfig"}, "gameCfg": {"asset": "GameConfig"},
            "uiConfig": {"asset": "UiConfig"}, "iapConfig": {"asset": "IapConfig"}}}]},
          {"name": "Gui", "components": [{"type": "GUIManager"}]})" +
                                                   extraObjects + R"(,
          {"name": "Root", "components": [{"type": "GameManager", "fields": {"gameSetting": {"asset": "QzGameSetting"}}}]}
        ]})");
    }

    void WritePlatform(const std::string& json) { assets.Write("project/platform.json", json); }

    // Steps until the scene of that build index is the active one (at most `frames` frames).
    bool RunUntilScene(int buildIndex, int frames = 2000, double delta = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            if (engine->scenes().activeScene().buildIndex == buildIndex) return true;
            engine->Step(delta);
        }
        return engine->scenes().activeScene().buildIndex == buildIndex;
    }

    // Starts the game at the logo scene, as the executable does.
    void Launch() {
        Start();
        engine->scenes().LoadSceneAsync(0);
    }

    // Loads the splash scene straight away, as the logo would.
    void BootSplash() {
        engine->scenes().LoadSceneAsync(1);
        ASSERT_TRUE(RunUntilScene(1));
    }

    // Lines of the log that contain `text`, in order.
    static int IndexOf(const testing_support::LogCapture& log, const std::string& text, int from = 0) {
        for (int i = from; i < static_cast<int>(log.lines.size()); ++i)
            if (log.lines[static_cast<size_t>(i)].second.find(text) != std::string::npos) return i;
        return -1;
    }
    // Keeps the run's log out of the test output; tests read their own capture.
    std::unique_ptr<testing_support::LogCapture> _quiet;

    static int CountOf(const testing_support::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const auto& line : log.lines)
            n += line.second.find(text) != std::string::npos;
        return n;
    }
};
