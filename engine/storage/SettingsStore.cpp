/*
 * Holds the settings in a map and mirrors them to one SQLite table. Opening checks the file, reads
 * its rows and merges them under pending changes; a corrupt file is moved aside and the open
 * repeated once. Getters and setters touch just the map and the record of changes, _dirty and
 * _clearAll. Save turns that record into one transaction and clears it after the commit, first
 * reopening the file if an earlier open failed.
 */
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// These numbers are stored in the type column, so changing one would make existing rows load as
// another type or be skipped.
enum ValueType { IntType = 0, FloatType = 1, StringType = 2 };

// Owns one prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _rc(sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr)) {}
    // A failed prepare leaves _stmt null, and finalizing null does nothing.
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return _rc == SQLITE_OK; }
    int PrepareCode() const { return _rc; }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    // Must stay declared before _rc: members are initialised in this order, and preparing the
    // statement for _rc writes _stmt. The other way round, the nullptr would overwrite the handle.
    sqlite3_stmt* _stmt = nullptr;
    int _rc;
};

// Extended result codes keep the primary code in the low byte: 267, a kind of SQLITE_CORRUPT,
// gives 267 & 0xFF = 11.
bool IsCorruptCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    // The connection's message is added only when it says more than the generic text for the code.
    // It describes the latest call on db, so this must run before another call or a close.
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(" (") + detail + ")";
    }
    return text;
}

}  // namespace

SettingsStore::SettingsStore(std::string path, WarningSink warningSink)
    : _path(std::move(path)), _warningSink(std::move(warningSink)) {
    Open();
}

SettingsStore::~SettingsStore() {
    Close();
}

void SettingsStore::Warn(const std::string& message) {
    _lastError = message;
    if (_warningSink) {
        _warningSink(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

// The v2 close accepts statements that are still alive and finishes once they are finalized.
// TryOpen depends on that when it closes while check or select is in scope.
void SettingsStore::Close() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool SettingsStore::Open() {
    const OpenResult result = TryOpen();
    if (result == OpenResult::Opened) return true;
    if (result == OpenResult::Failed) return false;
    // Corrupt: keep the file for inspection under another name and start afresh, once.
    if (!MoveAside()) return false;
    // A second Corrupt result counts as failure, so a file that keeps failing the checks cannot
    // cause a loop of renames.
    return TryOpen() == OpenResult::Opened;
}

// Leaves _db open only when it returns Opened. Failed has already been reported; Corrupt just
// leaves its reason in _lastError, for MoveAside to report with the outcome of the rename.
SettingsStore::OpenResult SettingsStore::TryOpen() {
    Close();
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(_path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error) {
        Warn("SettingsStore: cannot create the folder of '" + _path + "': " + error.message() +
             "; settings are kept in memory only");
        return OpenResult::Failed;
    }

    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto fail = [&](const std::string& what, int code) {
        const bool corrupt = IsCorruptCode(code);
        // The text is built before Close, which discards the connection's error message. SQLite
        // can hand back a handle even when opening fails, so it is closed on this path too.
        const std::string reason = what + ": " + ErrorText(_db, code);
        Close();
        if (!corrupt) {
            Warn("SettingsStore: cannot open '" + _path + "' (" + reason +
                 "); settings are kept in memory only and the next Save tries again");
            return OpenResult::Failed;
        }
        _lastError = reason;
        return OpenResult::Corrupt;
    };
    if (rc != SQLITE_OK) return fail("open", rc);
    // Waits up to two seconds for another connection's lock before a call gives up as busy.
    sqlite3_busy_timeout(_db, 2000);

    // WAL with full sync: a commit is on disk when Save returns, and a torn write is rolled back.
    rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // SQLite reads the file lazily, so a file that is no database may open without error and be
    // noticed first here.
    if (rc != SQLITE_OK) return fail("setup", rc);

    {
        Statement check(_db, "PRAGMA quick_check");
        if (!check.Ok()) return fail("integrity check", check.PrepareCode());
        rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW) return fail("integrity check", rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        // Damage is reported as an ordinary result row, so rc does not show it and this branch
        // returns Corrupt itself. A sound file gives the single row "ok".
        if (!verdict || std::string_view(verdict) != "ok") {
            // The first finding says enough; the rest of the report lists every damaged page.
            std::string report = verdict ? verdict : "no answer";
            size_t end = report.find('\n');
            // A report may start with a header line in asterisks, which alone says nothing; the
            // cut then moves to the end of the second line. With no further newline, end is npos
            // and the whole report is kept.
            if (report.starts_with("***") && end != std::string::npos) end = report.find('\n', end + 1);
            report = report.substr(0, end);
            for (char& c : report)
                c = c == '\n' ? ' ' : c;
            _lastError = "integrity check: " + report;
            Close();
            return OpenResult::Corrupt;
        }
    }

    rc = sqlite3_exec(
        _db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail("create table", rc);

    Statement select(_db, "SELECT key, type, value FROM prefs");
    if (!select.Ok()) {
        // A database with a table of that name but other columns is not one of ours.
        const int code = select.PrepareCode();
        // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so missing columns show up
        // at this prepare. Other codes, such as a lock, must not get the file renamed.
        if (code == SQLITE_ERROR) {
            _lastError = "unexpected table layout: " + ErrorText(_db, code);
            Close();
            return OpenResult::Corrupt;
        }
        return fail("read", code);
    }
    // Rows are gathered apart from _values, so a read that breaks off halfway leaves the current
    // view unchanged.
    std::map<std::string, Value, std::less<>> rows;
    int skipped = 0;
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        // The byte count, taken after the text call, keeps keys with embedded zero bytes whole.
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(row, 0));
        const int type = sqlite3_column_int(row, 1);
        const int storage = sqlite3_column_type(row, 2);
        if (type == IntType && storage == SQLITE_INTEGER) {
            const int64_t value = sqlite3_column_int64(row, 2);
            // SQLite integers are 64-bit; 2147483648 would not fit an int32, so the row is skipped
            // rather than wrapped.
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
                ++skipped;
                continue;
            }
            rows.emplace(std::move(key), static_cast<int32_t>(value));
        } else if (type == FloatType && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            rows.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (type == StringType && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            rows.emplace(std::move(key), std::string(text ? text : "", sqlite3_column_bytes(row, 2)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return fail("read", rc);
    // Skipped rows stay in the file until their key is set or deleted or DeleteAll is saved,
    // because Save touches changed keys only.
    if (skipped > 0) {
        Warn("SettingsStore: '" + _path + "' holds " + std::to_string(skipped) +
             " entries of unknown type or range; they are ignored");
    }

    // Changes made while the file was unavailable stay on top of what it holds.
    if (!_clearAll) {
        for (auto& [key, value] : rows) {
            if (!_dirty.contains(key)) _values.insert_or_assign(key, std::move(value));
        }
    }
    return OpenResult::Opened;
}

// Expects the connection to be closed, as TryOpen leaves it when it returns Corrupt.
bool SettingsStore::MoveAside() {
    namespace fs = std::filesystem;
    const std::string reason = _lastError;
    std::error_code error;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = _path + ".corrupt-" + std::to_string(n);
        // Both names must be free, since a rename could replace an earlier copy: if only
        // .corrupt-1-wal exists, number 1 is still passed over.
        if (!fs::exists(aside, error) && !fs::exists(aside + "-wal", error)) break;
    }
    fs::rename(_path, aside, error);
    if (error) {
        Warn("SettingsStore: '" + _path + "' is not a readable settings file (" + reason +
             ") and could not be moved aside (" + error.message() +
             "); it is left untouched and settings are kept in memory only");
        return false;
    }
    // The write-ahead log belongs to the old file; the shared-memory index is rebuilt from it.
    if (fs::exists(_path + "-wal", error)) fs::rename(_path + "-wal", aside + "-wal", error);
    fs::remove(_path + "-shm", error);
    Warn("SettingsStore: '" + _path + "' is not a readable settings file (" + reason + "); moved it to '" +
         aside + "' and started with empty settings");
    return true;
}

// The map's transparent comparison finds a string_view without building a string. The getters do
// not convert: an int32 read with GetFloat gives the default.
int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

// Records the key, not the value: Save looks the value up when it runs, so ten sets of one key
// write one row. Setting an equal value still marks the key.
void SettingsStore::Set(std::string_view key, Value value) {
    const auto it = _values.find(key);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    if (!_dirty.contains(key)) _dirty.emplace(key);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    // Marked even when the map has no such key, because a file that could not be opened may hold a
    // row for it.
    if (!_dirty.contains(key)) _dirty.emplace(key);
}

void SettingsStore::DeleteAll() {
    _values.clear();
    // Emptying the table covers the earlier changes; keys set after this are recorded again and
    // written after the delete.
    _dirty.clear();
    _clearAll = true;
}

bool SettingsStore::Save() {
    // With nothing pending this succeeds without trying the file, even while the store runs in
    // memory.
    if (!HasUnsavedChanges()) return true;
    // A failed open has reported why already.
    if (!_db && !Open()) return false;

    const auto failed = [&](const char* step, int rc) {
        // Taken before the rollback, which would replace the connection's error message.
        const std::string reason = ErrorText(_db, rc);
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        Warn("SettingsStore: Save to '" + _path + "' failed at " + step + ": " + reason +
             "; nothing was written and the changes stay pending");
        return false;
    };

    // IMMEDIATE takes the write lock at once, so a competing writer makes this step fail rather
    // than a later write.
    int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed("begin", rc);
    // Must precede the row writes: DeleteAll followed by SetInt("a", 1) has to leave exactly the
    // row for "a".
    if (_clearAll) {
        rc = sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed("delete all", rc);
    }
    {
        Statement upsert(_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
        Statement remove(_db, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.Ok()) return failed("prepare", upsert.PrepareCode());
        if (!remove.Ok()) return failed("prepare", remove.PrepareCode());
        for (const std::string& key : _dirty) {
            const auto it = _values.find(key);
            // A changed key that is no longer in the map was deleted, so its row is removed;
            // removing a missing row is no error.
            sqlite3_stmt* stmt = it != _values.end() ? upsert.Get() : remove.Get();
            // Both statements are reused across keys, and SQLite refuses new bindings on a stepped
            // statement until it is reset.
            sqlite3_reset(stmt);
            // SQLITE_STATIC means SQLite makes no copy; the key in _dirty and the string in
            // _values must stay unchanged until the step is done.
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != _values.end()) {
                const Value& value = it->second;
                if (const auto* i = std::get_if<int32_t>(&value)) {
                    sqlite3_bind_int(stmt, 2, IntType);
                    sqlite3_bind_int64(stmt, 3, *i);
                } else if (const auto* f = std::get_if<float>(&value)) {
                    sqlite3_bind_int(stmt, 2, FloatType);
                    sqlite3_bind_double(stmt, 3, *f);
                } else {
                    const std::string& s = std::get<std::string>(value);
                    sqlite3_bind_int(stmt, 2, StringType);
                    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE) return failed("write", rc);
        }
    }
    rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed("commit", rc);
    // Cleared only after the commit, so each failure above leaves the changes for the next Save.
    _dirty.clear();
    _clearAll = false;
    return true;
}

}  // namespace engine
