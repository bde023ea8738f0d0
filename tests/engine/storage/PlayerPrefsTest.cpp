/*
 * Checks the static PlayerPrefs front in both of its states: with no store, where reads give the
 * caller's default and changes vanish, and with a SettingsStore attached, where calls reach that
 * store. The attached store is process-wide state, so each test sets what it needs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SettingsStore.h"

using engine::PlayerPrefs;
using engine::SettingsStore;

namespace {

TEST(PlayerPrefs, WithoutAStoreReadsDefaultsAndWritesNothing) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 1.0f);
    PlayerPrefs::SetString("c", "x");
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("b", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("c", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::Save());
}

TEST(PlayerPrefs, ForwardsToTheCurrentStore) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("player-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        SettingsStore store((dir / "prefs.db").string(), [](const std::string&) {});
        PlayerPrefs::SetStore(&store);
        EXPECT_EQ(PlayerPrefs::GetStore(), &store);
        PlayerPrefs::SetInt("level", 4);
        PlayerPrefs::SetFloat("volume", 0.25f);
        PlayerPrefs::SetString("name", "Ollie");
        // Asking the store directly shows that the write went through to it.
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ollie");
        PlayerPrefs::DeleteKey("name");
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(store.HasKey("level"));
        // Detach before the block ends: PlayerPrefs holds a plain pointer, and the store is
        // destroyed at the closing brace.
        PlayerPrefs::SetStore(nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
