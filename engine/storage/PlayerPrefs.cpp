#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {

SettingsStore* currentStore = nullptr;

}  // namespace

void PlayerPrefs::SetStore(SettingsStore* store) {
    currentStore = store;
}
SettingsStore* PlayerPrefs::GetStore() {
    return currentStore;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return currentStore ? currentStore->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return currentStore ? currentStore->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return currentStore ? currentStore->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (currentStore) currentStore->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (currentStore) currentStore->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (currentStore) currentStore->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return currentStore && currentStore->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (currentStore) currentStore->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (currentStore) currentStore->DeleteAll();
}

bool PlayerPrefs::Save() {
    return currentStore && currentStore->Save();
}

}  // namespace engine
