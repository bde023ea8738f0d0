#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The engine's stored player settings (what a phone keeps in its app preferences): int32, float32
// and string values under text keys, in one SQLite file.
// Changes live in memory (and are read back from there) until Save() commits all of them in one
// transaction; the file is in WAL mode with full sync, so a crash or a kill at any moment leaves the
// last commit intact. Changes not saved when the store is destroyed are dropped, as after a crash:
// whoever owns the store saves at quit.
// A file that is not a readable settings database is reported, renamed to "<path>.corrupt-<n>" and
// replaced by an empty store; it is never overwritten. A file that cannot be opened at all
// (permissions, I/O, locked) is reported and left alone: the store then runs in memory and every
// Save() tries the file again.
class SettingsStore {
public:
    using WarningSink = std::function<void(const std::string&)>;

    // Parent folders are created. Warnings go to the sink (stderr when none is given).
    explicit SettingsStore(std::string path, WarningSink warningSink = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key holding another type reads as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setting a key replaces its value and its type.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last Save in one transaction. On failure nothing of it is
    // written, the changes stay pending for the next try, and the reason is reported and kept in
    // LastError().
    bool Save();

    bool HasUnsavedChanges() const { return _clearAll || !_dirty.empty(); }
    // True while the file is open; false while running in memory after an open failure.
    bool IsOpen() const { return _db != nullptr; }
    const std::string& Path() const { return _path; }
    const std::string& LastError() const { return _lastError; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    enum class OpenResult { Opened, Corrupt, Failed };

    bool Open();
    OpenResult TryOpen();
    bool MoveAside();
    void Close();
    void Set(std::string_view key, Value value);
    void Warn(const std::string& message);

    std::string _path;
    WarningSink _warningSink;
    std::string _lastError;
    sqlite3* _db = nullptr;
    // The current view: committed rows with the pending changes applied.
    std::map<std::string, Value, std::less<>> _values;
    // Keys set or deleted since the last commit; _clearAll when DeleteAll came first.
    std::set<std::string, std::less<>> _dirty;
    bool _clearAll = false;
};

}  // namespace engine
