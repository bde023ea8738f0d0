/*
 * Tests SettingsStore against real SQLite files: what a save commits, what stays pending, and what
 * happens when the file is damaged, foreign, locked or impossible to open. Most tests follow one
 * path: open, change, save, destroy the store, then open again and read, because a read from the
 * same store would also see unsaved changes. The last two kill a child process to check that a
 * commit is whole or absent.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// Reads in binary so moved files can be compared byte for byte; a file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file; the stream closes on return, so the bytes are written out before a
// store opens the path.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each test gets its own folder; warnings are collected for checking.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep parallel runs and tests apart. The folder is
        // removed but not created here, so a test that places its own file first has to create it.
        _dir =
            fs::temp_directory_path() / ("settings-store-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(_dir);
        path = (_dir / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Opens whatever path holds at the moment, so tests may change it first. Warnings pile up
    // across calls until a test clears them, and the callback captures the fixture, which must
    // outlive the store.
    std::unique_ptr<SettingsStore> Open() {
        return std::make_unique<SettingsStore>(path, [this](const std::string& w) { warnings.push_back(w); });
    }

    fs::path _dir;
    std::string path;
    std::vector<std::string> warnings;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenAfterSave) {
    const std::string big(50 * 1024, 'x');
    // The length 10 counts the NUL inside the literal, so the text after it is part of what must
    // survive.
    const std::string odd = std::string("nul\0inside", 10) + " \xC3\xA9\xE2\x82\xAC \"quoted\"";
    {
        auto store = Open();
        EXPECT_TRUE(store->IsOpen());
        store->SetInt("min", std::numeric_limits<int32_t>::min());
        store->SetInt("max", std::numeric_limits<int32_t>::max());
        store->SetFloat("cameraSpeed", 0.4f);
        store->SetFloat("tiny", 1e-38f);
        store->SetString("GameData", big);
        store->SetString("odd", odd);
        store->SetString("", "empty key");
        EXPECT_TRUE(store->HasUnsavedChanges());
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetFloat("cameraSpeed"), 0.4f);
    // Exact comparison is intended: 1e-38f is subnormal and would show a loss in a rounded text
    // form.
    EXPECT_EQ(store->GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(store->GetString("GameData"), big);
    EXPECT_EQ(store->GetString("odd"), odd);
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(SettingsStoreTest, ChangesWithoutSaveAreReadBackButLostOnReopen) {
    {
        auto store = Open();
        store->SetString("kept", "A");
        store->SetInt("doomed", 1);
        ASSERT_TRUE(store->Save());

        // One overwrite, one new key and one deletion, all left unsaved: reads see them at once,
        // the file does not.
        store->SetString("kept", "B");
        store->SetInt("fresh", 5);
        store->DeleteKey("doomed");
        EXPECT_EQ(store->GetString("kept"), "B");
        EXPECT_EQ(store->GetInt("fresh"), 5);
        EXPECT_FALSE(store->HasKey("doomed"));
        EXPECT_EQ(store->GetInt("doomed", -1), -1);
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("kept"), "A");
    EXPECT_FALSE(store->HasKey("fresh"));
    EXPECT_EQ(store->GetInt("doomed"), 1);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllCommitOnSave) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("a");
        // Deleting an unknown key is harmless and must not make the next Save fail.
        store->DeleteKey("never-there");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        // Takes effect for reads immediately, though the file still holds b and c until Save.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        store->SetInt("after", 9);  // a key set after DeleteAll survives it
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 9);
}

TEST_F(SettingsStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    {
        auto store = Open();
        store->SetInt("number", 5);
        store->SetFloat("ratio", 2.5f);
        store->SetString("text", "12");
        // Values are not converted between types: the int 5 is not readable as a float, nor the
        // string "12" as an int. HasKey ignores the type.
        EXPECT_EQ(store->GetString("number", "d"), "d");
        EXPECT_EQ(store->GetFloat("number", -1.0f), -1.0f);
        EXPECT_EQ(store->GetInt("ratio", -1), -1);
        EXPECT_EQ(store->GetInt("text", -1), -1);
        EXPECT_TRUE(store->HasKey("number"));
        store->SetString("number", "now text");  // setting changes the type
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("number"), "now text");
    // The string replaced the int under this key, so no older value of the other type comes back.
    EXPECT_EQ(store->GetInt("number", 42), 42);
    EXPECT_EQ(store->GetString("ratio", "d"), "d");
    EXPECT_EQ(store->GetFloat("ratio"), 2.5f);
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreated) {
    path = (_dir / "deep" / "er" / "prefs.db").string();
    {
        auto store = Open();
        ASSERT_TRUE(store->IsOpen());
        store->SetInt("x", 1);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(Open()->GetInt("x"), 1);
}

TEST_F(SettingsStoreTest, GarbageFileIsMovedAsideNotOverwritten) {
    fs::create_directories(_dir);
    const std::string garbage = "this is not a database, but somebody's bytes\n" + std::string(5000, '\x7f');
    WriteFile(path, garbage);
    {
        auto store = Open();
        // Exactly one warning, naming both the original path and the new name, and the same text
        // stays available from LastError.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(".corrupt-1"), std::string::npos) << warnings[0];
        EXPECT_EQ(store->LastError(), warnings[0]);
        EXPECT_TRUE(store->IsOpen());
        EXPECT_FALSE(store->HasKey("anything"));
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), garbage);
    EXPECT_EQ(Open()->GetInt("fresh"), 1);

    // A second bad file takes the next free name; the first one stays as it was.
    WriteFile(path, "more junk");
    // The fixture's list still holds the first warning.
    warnings.clear();
    // The temporary store is destroyed at once; opening alone is enough to move the file.
    Open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(".corrupt-2"), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), garbage);
    EXPECT_EQ(ReadFile(path + ".corrupt-2"), "more junk");
}

TEST_F(SettingsStoreTest, ForeignDatabaseIsMovedAside) {
    fs::create_directories(_dir);
    // This is a readable SQLite database, but its prefs table has the columns a and b instead of
    // the store's own, so being valid SQLite is not enough to be accepted.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = Open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("corrupt-1"), std::string::npos) << warnings[0];
    EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
    store->SetInt("ok", 1);
    EXPECT_TRUE(store->Save());
}

TEST_F(SettingsStoreTest, DamagedPagesAreDetectedAndMovedAside) {
    {
        auto store = Open();
        for (int i = 0; i < 50; ++i)
            store->SetString("key" + std::to_string(i), std::string(3000, 'a' + i % 26));
        ASSERT_TRUE(store->Save());
    }
    // Scribble over the table's root page (page 2 with 4 KB pages).
    std::string bytes = ReadFile(path);
    // 50 values of 3000 bytes come to about 150,000, far beyond three pages; the check guards the
    // overwrite below against running past the end.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Pages count from 1, so page 2 covers offsets 4096 to 8191. Page 1 with the SQLite header
    // stays intact, and the damage has to be found beyond it.
    for (size_t i = 4096; i < 2 * 4096; ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteFile(path, bytes);

    auto store = Open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("corrupt-1"), std::string::npos) << warnings[0];
    // The damaged file is kept exactly as found, for possible recovery by hand.
    EXPECT_EQ(ReadFile(path + ".corrupt-1"), bytes);
    EXPECT_FALSE(store->HasKey("key0"));
}

TEST_F(SettingsStoreTest, FailedSaveKeepsChangesPendingAndReportsWhy) {
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());

    // Another connection holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock right away, without waiting for a first write, so the store's
    // Save is sure to meet it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("a", 2);
    store->SetInt("b", 3);
    EXPECT_FALSE(store->Save());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Save"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("locked"), std::string::npos) << warnings[0];
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("a"), 2);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again: the retry has to commit the changes kept from the failed attempt.
    ASSERT_TRUE(store->Save());
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetInt("b"), 3);
}

TEST_F(SettingsStoreTest, UnopenableFileIsLeftAloneAndSaveTriesAgain) {
    // Another store's file, to put in place later.
    const std::string other = (_dir / "other.db").string();
    {
        // "a" is saved as 0 to clash with the 1 set later, while "old" is never touched again, so
        // the two show how file contents and pending changes combine.
        SettingsStore store(other, [](const std::string&) {});
        store.SetInt("old", 7);
        store.SetInt("a", 0);
        ASSERT_TRUE(store.Save());
    }
    fs::create_directories(path);  // a folder where the file should be
    auto store = Open();
    EXPECT_FALSE(store->IsOpen());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot open"), std::string::npos) << warnings[0];
    EXPECT_TRUE(fs::is_directory(path));
    // Unlike a damaged file, something that cannot be opened is not moved aside.
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));

    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    // Save tries to open the path again, meets the folder once more and keeps the change pending.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasUnsavedChanges());

    // remove() deletes a directory only when it is empty, which also confirms that the store put
    // nothing inside.
    fs::remove(path);
    fs::rename(other, path);
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(store->IsOpen());
    EXPECT_EQ(store->GetInt("old"), 7);  // what the file held shows up
    EXPECT_EQ(store->GetInt("a"), 1);    // under the changes made meanwhile
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 1);
    EXPECT_EQ(reopened->GetInt("old"), 7);
}

// --- Crash safety: a child process writes and is killed; the parent reads what is left. ---

TEST_F(SettingsStoreTest, KillWithoutSaveLeavesTheLastCommit) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(path, [](const std::string&) {});
        store.SetString("value", "A");
        store.Save();
        store.SetString("value", "B");
        store.SetInt("extra", 1);
        // SIGKILL cannot be caught, so no destructor gets a chance to write B. _exit is reached
        // only if raise returns, and the parent's WIFSIGNALED check then fails.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = Open();
    // A killed writer must not leave a file that the next open takes for damaged.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(store->GetString("value"), "A");
    EXPECT_FALSE(store->HasKey("extra"));
}

TEST_F(SettingsStoreTest, KillDuringRepeatedSavesLeavesACompleteCommit) {
    // Ties the text to its number, so a mismatched pair is detectable: 27 gives 51,200 times 'b'
    // followed by "27".
    const auto payload = [](int32_t i) {
        return std::string(50 * 1024, static_cast<char>('a' + i % 26)) + std::to_string(i);
    };
    // Kill points from "right after a reported commit" to "well into the next ones".
    for (int round = 0; round < 6; ++round) {
        // The child sends a number through this pipe only after Save has returned true, so
        // whatever the parent reads was already reported as committed.
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SettingsStore store(path, [](const std::string&) {});
            // Continues from the counter left by the round before, as all rounds share one file.
            // The loop ends only by the kill or by an exit code: 2 for a failed Save, 3 for a
            // failed report.
            for (int32_t i = store.GetInt("counter") + 1;; ++i) {
                store.SetString("big", payload(i));
                store.SetInt("counter", i);
                if (!store.Save()) _exit(2);
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        // With the parent's write end closed, read() returns 0 when the child dies early instead
        // of blocking forever.
        close(pipeFds[1]);
        int32_t lastReported = 0;
        int32_t reports = 0;
        // Waits for 5 reports in round 0, 8 in round 1 and up to 20 in round 5, so the kill comes
        // after a growing number of saves.
        while (reports < 5 + round * 3) {
            int32_t i = 0;
            ASSERT_EQ(read(pipeFds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
            lastReported = i;
            ++reports;
        }
        // From 0 to 3500 microseconds, in steps of 700, while the child keeps saving.
        usleep(static_cast<useconds_t>(round * 700));  // land somewhere inside a later Save
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;

        warnings.clear();
        auto store = Open();
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const int32_t counter = store->GetInt("counter", -1);
        // The counter may be ahead, since the child can commit more before the kill arrives, but a
        // lower one would mean a reported commit was lost.
        EXPECT_GE(counter, lastReported) << "round " << round;
        // The value and the counter were committed together: never one without the other.
        EXPECT_EQ(store->GetString("big"), payload(counter)) << "round " << round;
    }
}

}  // namespace
