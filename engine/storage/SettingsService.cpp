/*
 * Owns the SettingsStore for an engine, publishes it to PlayerPrefs and saves it at quit. The quit
 * listener is needed because destroying the store drops unsaved changes.
 */
#include "engine/storage/SettingsService.h"

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

std::string SettingsService::PathIn(const std::string& dataDir) {
    return dataDir + "/settings.db";
}

SettingsService::SettingsService(Engine& engine)
    : _store(std::make_unique<SettingsStore>(
          PathIn(engine.dataDir()), [](const std::string& warning) { Debug::LogWarning(warning); })) {
    PlayerPrefs::SetStore(_store.get());
    engine.AddQuitListener([this] {
        if (!_store->Save()) Debug::LogError("settings could not be saved: " + _store->LastError());
    });
}

SettingsService::~SettingsService() {
    // Another store may have been installed since; that one must stay. This runs before _store is
    // destroyed, so PlayerPrefs does not keep a dangling pointer.
    if (PlayerPrefs::GetStore() == _store.get()) PlayerPrefs::SetStore(nullptr);
}

}  // namespace engine
