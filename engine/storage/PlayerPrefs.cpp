/*
 * Forwards each static call to the store in currentStore. The first access with no store set asks
 * the running engine for its SettingsService, whose constructor installs the store through
 * SetStore. Without an engine the pointer stays null and the next access tries again.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/storage/SettingsService.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {

// Not owned here: whoever installs a store must clear or replace the pointer before destroying the
// store, as SettingsService does.
SettingsStore* currentStore = nullptr;

// The running engine's store is opened on first use, so code that never saves never makes a file.
SettingsStore* Store() {
    if (!currentStore)
        if (Engine* engine = Engine::TryCurrent()) engine->Service<SettingsService>();
    return currentStore;
}

}  // namespace

void PlayerPrefs::SetStore(SettingsStore* store) {
    currentStore = store;
}
// Reads the pointer directly rather than through Store(), so asking never opens the settings file.
// SettingsService's destructor relies on this to compare stores without requesting a service.
SettingsStore* PlayerPrefs::GetStore() {
    return currentStore;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    // Store() may set currentStore during the test, so the pointer is read after it.
    return Store() ? currentStore->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store() ? currentStore->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store() ? currentStore->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (SettingsStore* store = Store()) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (SettingsStore* store = Store()) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (SettingsStore* store = Store()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    SettingsStore* store = Store();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (SettingsStore* store = Store()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (SettingsStore* store = Store()) store->DeleteAll();
}

bool PlayerPrefs::Save() {
    SettingsStore* store = Store();
    return store && store->Save();
}

}  // namespace engine
