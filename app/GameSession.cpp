#include "app/GameSession.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/ParkDemoLog.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/math/Random.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputSystem.h"
#include "framework/flow/GameManager.h"
#include "framework/utils/Vok.h"

namespace {
constexpr double kFrameDelta = 1.0 / 60.0;
}

int GameSession::Run() {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Debug::ParseLevel(_options.logLevel, level);
    engine::Debug::SetFilterLevel(level);
    // The game raises the log filter at start; the park keeps the level it was asked for, so its log
    // stays readable.
    GameManager::logFilterOnStart = level;

    engine::Engine engine(engine::EngineOptions{"", _options.dataDir});
    // Every line carries the game time it happened at.
    engine::Debug::SetSink([&engine](engine::LogLevel lineLevel, const std::string& line) {
        const char* prefix = lineLevel == engine::LogLevel::Error     ? "error: "
                             : lineLevel == engine::LogLevel::Warning ? "warning: "
                                                                      : "";
        std::printf("[%8.2f] %s%s\n", engine.clock().unscaledTime(), prefix, line.c_str());
        std::fflush(stdout);
    });

    engine::Random::InitState(static_cast<int>(_options.seed));
    Vok::SetSeed(static_cast<int>(_options.seed));
    // The calendar starts at the real date and then moves with the session's own clock, so a run
    // behaves the same at any speed.
    engine::WallClock::SetSimulated(engine::DateTime::UtcNow(),
                                    [&engine] { return engine.clock().realtimeSinceStartup(); });

    engine::Debug::Log("park: assets " + engine.assetsRoot() + ", data " + engine.dataDir() + ", seed " +
                       std::to_string(_options.seed));
    if (engine.scenes().sceneCountInBuildSettings() == 0) {
        engine::Debug::LogError("the default park has no scenes in " + engine.assetsRoot() +
                                "/scenes/build.json");
        engine::Debug::SetSink({});
        return 1;
    }
    // Without a script of its own the session plays the default park's.
    const std::string script =
        _options.scriptFile.empty() ? engine.assetsRoot() + "/scripts/default.jsonl" : _options.scriptFile;
    engine::Debug::Log("park: input script " + script);
    engine::InputScript::Play(script, engine::InputSystem::Current());
    engine.scenes().LoadSceneAsync(0);

    ParkDemoLog demoLog;
    const auto start = std::chrono::steady_clock::now();
    while (engine.clock().unscaledTime() + 1e-9 < _options.seconds) {
        engine.Step(kFrameDelta);
        demoLog.Tick();
        if (_options.realtime) {
            const auto due = start + std::chrono::duration<double>(engine.clock().unscaledTime());
            std::this_thread::sleep_until(due);
        }
    }
    engine.Quit();
    engine::WallClock::UseSystem();
    engine::Debug::Log("park: session over after " + std::to_string(engine.clock().frameCount()) + " frames");
    engine::Debug::SetSink({});
    return 0;
}
