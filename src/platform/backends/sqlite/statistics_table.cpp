#include "platform/backends/sqlite/statistics_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/backends/sqlite/sql.h"

namespace vantoro {

namespace {

// A build that changes the columns or what a count means writes a higher number.
constexpr int kSchemaVersion = 1;
constexpr const char* kTable = "statistics";
constexpr const char* kMeta = "statistics_meta";
constexpr std::array<const char*, 7> kColumns = {"opponent", "played", "won", "lost", "drawn", "streak", "best_streak"};
// A file crowded with old copies must not hold up a launch.
constexpr int kNamesTried = 1000;

struct Failure {
    int code;
    std::string message;
};

// Steps through every row of `sql` with `bind` as its ?1 when given; the error it stopped on, if any.
std::optional<Failure> forEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row,
                                  const std::string* bind = nullptr) {
    Statement q;
    int rc = sqlite3_prepare_v2(db, sql, -1, &q.stmt, nullptr);
    if (rc == SQLITE_OK && bind) rc = sqlite3_bind_text(q.stmt, 1, bind->c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) row(q.stmt);
    if (rc == SQLITE_OK || rc == SQLITE_DONE) return std::nullopt;
    return Failure{rc, sqlite3_errmsg(db)};
}

std::string text(sqlite3_stmt* q, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return {t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(q, column))};
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Which of the record's two tables the file holds.
std::optional<Failure> presentTables(sqlite3* db, std::set<std::string>& present) {
    return forEachRow(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('statistics', 'statistics_meta')",
        [&](sqlite3_stmt* q) { present.insert(text(q, 0)); });
}

// Why a row cannot be a record of played matches; none when it can.
std::optional<std::string> rowFault(sqlite3_stmt* q, const std::string& opponent, PlayRecord& record) {
    std::array<int*, 6> counts = {&record.played, &record.won,    &record.lost,
                                  &record.drawn,  &record.streak, &record.bestStreak};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        if (sqlite3_column_type(q, column) != SQLITE_INTEGER)
            return "hold a value for '" + opponent + "' that is no count";
        const sqlite3_int64 v = sqlite3_column_int64(q, column);
        if (v < 0) return "hold a negative count for '" + opponent + "'";
        if (v > std::numeric_limits<int>::max()) return "hold a count for '" + opponent + "' past what a record holds";
        *counts[i] = static_cast<int>(v);
    }
    if (std::int64_t{record.won} + record.lost + record.drawn != record.played)
        return "hold counts for '" + opponent + "' where won, lost and drawn do not add up to played";
    if (record.streak > record.bestStreak) return "hold a streak for '" + opponent + "' longer than its best";
    if (record.bestStreak > record.won) return "hold a best streak for '" + opponent + "' longer than its wins";
    return std::nullopt;
}

// The error it stopped on, if any; `stored.unusable` says why when the version or the columns are not the
// ones this build writes.
std::optional<Failure> checkShape(sqlite3* db, StoredStatistics& stored) {
    std::vector<std::optional<sqlite3_int64>> versions;
    if (auto f = forEachRow(db, "SELECT version FROM statistics_meta", [&](sqlite3_stmt* q) {
            versions.push_back(sqlite3_column_type(q, 0) == SQLITE_INTEGER
                                   ? std::optional<sqlite3_int64>(sqlite3_column_int64(q, 0))
                                   : std::nullopt);
        }))
        return f;
    if (versions.size() != 1 || !versions.front()) {
        stored.unusable = "have no readable schema version";
        return std::nullopt;
    }
    // There is no older version yet, so any other number is one this build cannot know the meaning of:
    // read as version 1 it could lose or invent matches, so it is set aside as a newer one would be.
    if (*versions.front() != kSchemaVersion) {
        stored.unusable =
            "are of schema version " + std::to_string(*versions.front()) + ", which this build does not know";
        return std::nullopt;
    }
    std::set<std::string> columns;
    if (auto f = forEachRow(db, "PRAGMA table_info(statistics)",
                            [&](sqlite3_stmt* q) { columns.insert(lowered(text(q, 1))); }))
        return f;
    if (columns != std::set<std::string>(kColumns.begin(), kColumns.end()))
        stored.unusable = "are not in the columns this build keeps them in";
    return std::nullopt;
}

// Reads the record into `stored`, or why it cannot be used into `stored.unusable`; the error SQLite
// stopped on, if any.
std::optional<Failure> readInto(sqlite3* db, StoredStatistics& stored) {
    std::set<std::string> present;
    if (auto f = presentTables(db, present)) return f;
    if (present.empty()) return std::nullopt;
    if (!present.count(kMeta)) stored.unusable = "have no schema version";
    if (!present.count(kTable)) stored.unusable = "have a schema version but no table";
    if (stored.unusable) return std::nullopt;
    if (auto f = checkShape(db, stored); f || stored.unusable) return f;
    return forEachRow(db, "SELECT opponent, played, won, lost, drawn, streak, best_streak FROM statistics",
                      [&](sqlite3_stmt* q) {
                          if (stored.unusable) return;
                          if (sqlite3_column_type(q, 0) != SQLITE_TEXT) {
                              stored.unusable = "hold a row that names no opponent";
                              return;
                          }
                          const std::string opponent = text(q, 0);
                          PlayRecord record;
                          stored.unusable = rowFault(q, opponent, record);
                          stored.table[opponent] = record;
                      });
}

}  // namespace

std::optional<StoredStatistics> readStatistics(sqlite3* db, std::string& error) {
    StoredStatistics stored;
    if (const auto f = readInto(db, stored)) {
        // SQLite's code tells damage to the tables from a fault in reaching the file (locked, no memory, an
        // I/O error), which a later launch may not meet: a sound record is never set aside for one.
        const int code = f->code & 0xFF;
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB && code != SQLITE_ERROR && code != SQLITE_MISMATCH &&
            code != SQLITE_TOOBIG) {
            error = f->message;
            return std::nullopt;
        }
        stored.unusable = "cannot be read (" + f->message + ")";
    }
    if (stored.unusable) stored.table.clear();
    return stored;
}

std::optional<std::string> setStatisticsAside(sqlite3* db) {
    std::set<std::string> present;
    if (presentTables(db, present)) return std::nullopt;
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string stem = std::string(kTable) + "_set_aside_" + std::to_string(stamp);
    for (int n = 1; n <= kNamesTried; ++n) {
        const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
        const std::string meta = base + "_meta";
        // Table names are the same in any case.
        bool taken = false;
        if (forEachRow(
                db, "SELECT 1 FROM sqlite_master WHERE lower(name) IN (?1, ?1 || '_meta')",
                [&](sqlite3_stmt*) { taken = true; }, &base))
            return std::nullopt;
        if (taken) continue;
        for (const auto& [from, to] : {std::pair<std::string, std::string>{kTable, base}, {kMeta, meta}}) {
            if (!present.count(from)) continue;
            std::string rename = "ALTER TABLE ";
            rename.append(from).append(" RENAME TO \"").append(to).append("\"");
            if (sqlite3_exec(db, rename.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return std::nullopt;
        }
        return base;
    }
    return std::nullopt;
}

bool replaceStatistics(sqlite3* db, const Statistics& table) {
    const std::string make =
        "CREATE TABLE IF NOT EXISTS statistics (opponent TEXT PRIMARY KEY NOT NULL, played INTEGER NOT NULL, won "
        "INTEGER NOT NULL, lost INTEGER NOT NULL, drawn INTEGER NOT NULL, streak INTEGER NOT NULL, best_streak "
        "INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS statistics_meta (version INTEGER NOT NULL);"
        "DELETE FROM statistics_meta; INSERT INTO statistics_meta (version) VALUES (" +
        std::to_string(kSchemaVersion) + "); DELETE FROM statistics;";
    if (sqlite3_exec(db, make.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Statement insert;
    const char* sql =
        "INSERT INTO statistics (opponent, played, won, lost, drawn, streak, best_streak) VALUES (?1, ?2, ?3, ?4, ?5, "
        "?6, ?7)";
    if (sqlite3_prepare_v2(db, sql, -1, &insert.stmt, nullptr) != SQLITE_OK) return false;
    for (const auto& [opponent, r] : table) {
        sqlite3_reset(insert.stmt);
        if (sqlite3_bind_text(insert.stmt, 1, opponent.data(), static_cast<int>(opponent.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            return false;
        int index = 2;
        for (const int count : {r.played, r.won, r.lost, r.drawn, r.streak, r.bestStreak})
            if (sqlite3_bind_int(insert.stmt, index++, count) != SQLITE_OK) return false;
        if (sqlite3_step(insert.stmt) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace vantoro
