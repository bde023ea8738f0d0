/*
 * Starts the engine three times on one data folder to show that preferences are committed by
 * Quit() and not by mere destruction. Each earlier engine is gone before the next one starts, so
 * values can pass between runs only through the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SettingsService.h"
#include "support/EngineTestSupport.h"

namespace {

TEST(SettingsService, QuitCommitsAndTheNextRunReadsIt) {
    testing_support::TempDir data;
    {
        engine::Engine engine(engine::EngineOptions{"/nonexistent", data.path()});
        // Starting the engine creates no settings file yet.
        EXPECT_FALSE(std::filesystem::exists(engine::SettingsService::PathIn(data.path())));
        engine::PlayerPrefs::SetInt("sessions", 1);
        engine::PlayerPrefs::SetString("name", "park");
        engine.Quit();
    }
    {
        engine::Engine engine(engine::EngineOptions{"/nonexistent", data.path()});
        EXPECT_EQ(engine::PlayerPrefs::GetInt("sessions", 0), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("name", ""), "park");
        engine::PlayerPrefs::SetInt("sessions", 2);
        // Torn down without quitting, as a crash would: the change is not committed.
    }
    engine::Engine engine(engine::EngineOptions{"/nonexistent", data.path()});
    // The value from the first run, not the 2 set in the second.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sessions", 0), 1);
}

}  // namespace
