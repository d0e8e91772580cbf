#include "platform/backends/sqlite/sqlite_settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

constexpr const char* kFileName = "settings.sqlite3";

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

// Keeps the bad file (and its journal) for a later look; a player's data is never deleted.
std::string moveAside(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::filesystem::path aside = file.string() + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside.string() + suffix, ec);
    }
    return aside.string();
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
    std::unique_ptr<SqliteSettings> store(new SqliteSettings(db));
    sqlite3_busy_timeout(db, 2000);
    // FULL sync: a committed coin total must survive a power cut as well as a kill.
    if (!exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error) ||
        !exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", error) ||
        !store->load(error)) {
        const int code = sqlite3_errcode(db) & 0xFF;
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return nullptr;
    }
    return store;
}

SqliteSettings::~SqliteSettings() { sqlite3_close(db_); }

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
            const sqlite3_int64 v = sqlite3_column_int64(q.stmt, 1);
            // Only a value this app wrote can be here; anything wider is damage, read as the nearest int.
            cache_[k] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX));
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
    return true;
}

std::optional<SettingValue> SqliteSettings::get(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void SqliteSettings::set(std::string_view key, SettingValue value) {
    Statement q;
    const char* sql =
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    bool ok = sqlite3_prepare_v2(db_, sql, -1, &q.stmt, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(q.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    if (ok) {
        if (const int* i = std::get_if<int>(&value))
            ok = sqlite3_bind_int(q.stmt, 2, *i) == SQLITE_OK;
        else {
            const auto& s = std::get<std::string>(value);
            ok = sqlite3_bind_text(q.stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
    }
    // Autocommit: the row is on disk when step returns.
    if (ok) ok = sqlite3_step(q.stmt) == SQLITE_DONE;
    if (!ok) spdlog::error("could not store setting '{}': {}; it is kept for this session only", key, sqlite3_errmsg(db_));
    cache_[std::string(key)] = std::move(value);
}

std::unique_ptr<Settings> openSettingsStore(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const std::string file = (fs::path(dataDir) / kFileName).string();
    std::string error;
    bool damaged = false;
    if (!ec) {
        if (auto store = SqliteSettings::open(file, error, damaged)) return store;
        if (damaged) {
            const std::string aside = moveAside(file);
            spdlog::error("settings file {} is damaged or not a settings store ({}); it was moved to {} and a fresh "
                          "store is used",
                          file, error, aside);
            if (auto store = SqliteSettings::open(file, error, damaged)) return store;
        }
    } else {
        error = ec.message();
    }
    spdlog::error("settings will not be kept: the data directory {} cannot be written ({})", dataDir, error);
    return std::make_unique<MemorySettings>();
}

}  // namespace vantoro
