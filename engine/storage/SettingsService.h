#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class SettingsStore;

// The engine's settings store: one file, settings.db, in the engine's data folder. Opened on first use,
// committed when the application quits; PlayerPrefs reads and writes it.
class SettingsService : public EngineService {
public:
    explicit SettingsService(Engine& engine);
    ~SettingsService() override;

    SettingsStore& store() { return *_store; }
    static std::string PathIn(const std::string& dataDir);

private:
    std::unique_ptr<SettingsStore> _store;
};

}  // namespace engine
