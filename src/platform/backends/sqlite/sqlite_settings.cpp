#include "platform/backends/sqlite/sqlite_settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "platform/backends/sqlite/sql.h"
#include "platform/backends/sqlite/statistics_table.h"

namespace vantoro {

namespace {

// Opening and closing happen outside the frames, where waiting for another process's write is harmless.
constexpr int kOutsideFramesBusyMs = 2000;

// Tables or views of another program's in the file: any beside this app's own and SQLite's.
bool holdsOthersTables(sqlite3* db, bool& others, std::string& error) {
    Statement q;
    const char* sql =
        "SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE "
        "'\\' AND name NOT IN ('settings', 'statistics', 'statistics_meta')";
    if (sqlite3_prepare_v2(db, sql, -1, &q.stmt, nullptr) != SQLITE_OK || sqlite3_step(q.stmt) != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return false;
    }
    others = sqlite3_column_int(q.stmt, 0) > 0;
    return true;
}

// False with `error` set when the file could not be read. An empty file, or one of this app's own tables,
// is one this app can start in; one with a settings table not keyed by `key` alone with a `value`, or
// without a settings table but with tables of its own, belongs to something else, and must not be written.
bool readSchema(sqlite3* db, bool& foreign, std::string& error) {
    Statement q;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &q.stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int columns = 0;
    int keyColumns = 0;
    bool keyedByKey = false;
    bool hasValue = false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        ++columns;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 1));
        const bool primary = sqlite3_column_int(q.stmt, 5) != 0;
        keyColumns += primary ? 1 : 0;
        if (!name) continue;
        keyedByKey = keyedByKey || (primary && sqlite3_stricmp(name, "key") == 0);
        hasValue = hasValue || sqlite3_stricmp(name, "value") == 0;
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    foreign = columns > 0 && !(keyedByKey && keyColumns == 1 && hasValue);
    if (foreign) {
        error = "its settings table is not one of keys and values";
        return true;
    }
    if (columns > 0) return true;
    bool others = false;
    if (!holdsOthersTables(db, others, error)) return false;
    foreign = others;
    if (foreign) error = "it holds another program's tables and no settings";
    return true;
}

// SQLite reads '?', '#' and '%' in a URI's path as its own.
std::string fileUri(const std::string& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
            continue;
        }
        uri += '%';
        uri += kHex[c >> 4];
        uri += kHex[c & 0xF];
    }
    return uri;
}

bool bindValue(sqlite3_stmt* stmt, int index, const SettingValue& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, index, *i) == SQLITE_OK;
    const auto& s = std::get<std::string>(value);
    return sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool bindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool upsert(sqlite3* db, std::string_view key, const SettingValue& value) {
    Statement q;
    const char* sql =
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    return sqlite3_prepare_v2(db, sql, -1, &q.stmt, nullptr) == SQLITE_OK && bindKey(q.stmt, key) &&
           bindValue(q.stmt, 2, value) && sqlite3_step(q.stmt) == SQLITE_DONE;
}

int clampToInt(sqlite3_int64 v) { return static_cast<int>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX)); }

// The sum is made by the file, not from what this process read at launch, so a second process adding to
// the same total loses nothing; a value that is no integer counts as 0, as it reads.
std::optional<int> addInTable(sqlite3* db, std::string_view key, int amount) {
    Statement add;
    const char* sql =
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
        "max(-2147483648, min(2147483647, (CASE typeof(value) WHEN 'integer' THEN value ELSE 0 END) + ?2))";
    if (sqlite3_prepare_v2(db, sql, -1, &add.stmt, nullptr) != SQLITE_OK || !bindKey(add.stmt, key) ||
        sqlite3_bind_int(add.stmt, 2, amount) != SQLITE_OK || sqlite3_step(add.stmt) != SQLITE_DONE)
        return std::nullopt;
    Statement read;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &read.stmt, nullptr) != SQLITE_OK ||
        !bindKey(read.stmt, key) || sqlite3_step(read.stmt) != SQLITE_ROW)
        return std::nullopt;
    return clampToInt(sqlite3_column_int64(read.stmt, 0));
}

std::string joinKeys(const std::map<std::string, SettingValue, std::less<>>& values) {
    std::string keys;
    for (const auto& entry : values) keys += (keys.empty() ? "'" : ", '") + entry.first + "'";
    return keys;
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::open(const std::string& file, std::string& error, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteSettings> store(new SqliteSettings(db, false));
    sqlite3_busy_timeout(db, kOutsideFramesBusyMs);
    // SQLite opens a file it may not write for reading only, without saying so.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    bool foreign = false;
    // The schema is read first, so a file that belongs to something else is left exactly as it was.
    // FULL sync: a committed coin total must survive a power cut as well as a kill.
    const bool ready =
        readSchema(db, foreign, error) && !foreign &&
        exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error) &&
        exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", error) &&
        store->load(error);
    if (!ready) {
        const int code = sqlite3_errcode(db) & 0xFF;
        damaged = foreign || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return nullptr;
    }
    // Every later write runs inside a frame, which must not stall on another process's lock.
    sqlite3_busy_timeout(db, 0);
    return store;
}

std::unique_ptr<SqliteSettings> SqliteSettings::openReadOnly(const std::string& file, std::string& error) {
    // Reading needs an index beside the file, which a folder that cannot be written may not hold; read as
    // unchanging then, which leaves out only what a killed run left unmerged in the journal.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const int rc =
            sqlite3_open_v2((fileUri(file) + query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<SqliteSettings> store(new SqliteSettings(db, true));
        bool foreign = false;
        if (rc == SQLITE_OK && readSchema(db, foreign, error) && !foreign && store->load(error)) return store;
        if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : "out of memory";
    }
    return nullptr;
}

SqliteSettings::~SqliteSettings() {
    if (!pending_.empty() || pendingStatistics_) {
        sqlite3_busy_timeout(db_, kOutsideFramesBusyMs);
        if (!writePending()) spdlog::error("settings {} could not be stored and are lost", joinKeys(pending_));
        if (!writeStatistics()) spdlog::error("the statistics could not be stored and are lost");
    }
    sqlite3_close(db_);
}

bool SqliteSettings::load(std::string& error) {
    Statement q;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &q.stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        if (!k) continue;
        if (sqlite3_column_type(q.stmt, 1) == SQLITE_INTEGER) {
            // Only a value this app wrote can be here; anything wider is damage, read as the nearest int.
            cache_[k] = clampToInt(sqlite3_column_int64(q.stmt, 1));
        } else {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 1));
            const int n = sqlite3_column_bytes(q.stmt, 1);
            cache_[k] = std::string(t ? t : "", static_cast<std::size_t>(n));
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return loadStatistics(error);
}

bool SqliteSettings::loadStatistics(std::string& error) {
    auto stored = readStatistics(db_, error);
    if (!stored) return false;
    statistics_ = std::move(stored->table);
    if (!stored->unusable) return true;
    if (readOnly_) {
        spdlog::warn(
            "the statistics in {} {}; the file cannot be written, so they are left as they are and this "
            "session counts afresh",
            sqlite3_db_filename(db_, "main"), *stored->unusable);
        return true;
    }
    // Set aside at once, so the file shows it even if no match ends; should the file be locked, it happens
    // with the first record that is stored.
    unusableStatistics_ = std::move(stored->unusable);
    pendingStatistics_ = Statistics{};
    writeStatistics();
    return true;
}

std::optional<SettingValue> SqliteSettings::get(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void SqliteSettings::set(std::string_view key, SettingValue value) {
    cache_[std::string(key)] = value;
    if (readOnly_) return;
    pending_[std::string(key)] = std::move(value);
    writePending();
}

bool SqliteSettings::writePending() {
    if (pending_.empty()) return true;
    if (!settingsWrite_.attempt(db_, "settings " + joinKeys(pending_), [this] {
            return std::all_of(pending_.begin(), pending_.end(),
                               [this](const auto& entry) { return upsert(db_, entry.first, entry.second); });
        }))
        return false;
    pending_.clear();
    return true;
}

bool SqliteSettings::storeStatistics(const Statistics& table) {
    statistics_ = table;
    // The launch said that changes to this file will not be kept.
    if (readOnly_) return false;
    pendingStatistics_ = table;
    return writeStatistics();
}

bool SqliteSettings::writeStatistics() {
    if (!pendingStatistics_) return true;
    std::optional<std::string> aside;
    if (!statisticsWrite_.attempt(db_, "the statistics", [this, &aside] {
            if (unusableStatistics_ && !(aside = setStatisticsAside(db_))) return false;
            return replaceStatistics(db_, *pendingStatistics_);
        }))
        return false;
    if (aside)
        spdlog::warn("the statistics in {} {}; they were set aside as table {} and counting starts afresh",
                     sqlite3_db_filename(db_, "main"), *unusableStatistics_, *aside);
    unusableStatistics_.reset();
    pendingStatistics_.reset();
    return true;
}

std::optional<int> SqliteSettings::addInt(std::string_view key, int amount) {
    // The launch said that changes to this file will not be kept; a total must not look kept either.
    if (readOnly_) return std::nullopt;
    // A plain write of the same key still waiting would overwrite the sum when it lands.
    if (!writePending()) return std::nullopt;
    std::optional<int> total;
    std::string error;
    if (!transact(
            db_,
            [&] {
                total = addInTable(db_, key, amount);
                return total.has_value();
            },
            error)) {
        spdlog::error("could not add {} to setting '{}': {}; nothing was added", amount, key, error);
        return std::nullopt;
    }
    cache_[std::string(key)] = *total;
    return total;
}

void SqliteSettings::poll() {
    writePending();
    writeStatistics();
}

}  // namespace vantoro
