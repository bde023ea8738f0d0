#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SettingsStore.h"
#include "support/EngineTestSupport.h"

// A settings store in a scratch folder behind PlayerPrefs, a frozen clock and a fixed +07:00 zone
// without daylight saving, so saved texts come out the same on every machine.
class SaveFixture : public ::testing::Test {
protected:
    // 2024-03-15 12:30:45.5 local (+07:00).
    static engine::DateTime FixedUtc() {
        return engine::DateTime(2024, 3, 15, 5, 30, 45, 500, engine::DateTimeKind::Utc);
    }

    void SetUp() override {
        ASSERT_TRUE(engine::WallClock::SetTimeZone("<+07>-7"));
        engine::WallClock::SetFixed(FixedUtc());
        OpenStore();
    }

    void TearDown() override {
        engine::PlayerPrefs::SetStore(nullptr);
        _store.reset();
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemTimeZone();
    }

    // Closes the store (dropping anything not committed, as a crash would) and opens the file again.
    void OpenStore() {
        engine::PlayerPrefs::SetStore(nullptr);
        _store.reset();
        _store = std::make_unique<engine::SettingsStore>(_dir.path() + "/settings.db");
        engine::PlayerPrefs::SetStore(_store.get());
    }

    void AdvanceSeconds(double seconds) {
        engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds));
    }

    testing_support::TempDir _dir;
    std::unique_ptr<engine::SettingsStore> _store;
};
