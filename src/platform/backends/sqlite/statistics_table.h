// The record of finished matches in the settings file: a `statistics` table with a row for each opponent
// and its counts, beside a one-row `statistics_meta` table holding the version of that table's schema.
#pragma once

#include <optional>
#include <string>

#include "platform/settings/statistics.h"

struct sqlite3;

namespace vantoro {

struct StoredStatistics {
    Statistics table;
    // Why the stored tables cannot be used, as the end of a sentence about them ("are of schema version
    // 2, which ..."); none when they are sound or absent (a file from before the record was kept).
    std::optional<std::string> unusable;
};

// The record as stored; none, with `error` set, when the file could not be read at all for a reason that
// says nothing about the tables (locked, out of memory, an I/O error).
[[nodiscard]] std::optional<StoredStatistics> readStatistics(sqlite3* db, std::string& error);

// Renames the stored tables out of the way, never over a table that is there, to
// `statistics_set_aside_<seconds>` (with -2, -3 ... when that is taken) and the same name ending in
// `_meta`; inside the caller's transaction. The new name, or none when a statement failed.
[[nodiscard]] std::optional<std::string> setStatisticsAside(sqlite3* db);

// Replaces the stored record with `table`, making the tables first when there are none; inside the caller's
// transaction.
[[nodiscard]] bool replaceStatistics(sqlite3* db, const Statistics& table);

}  // namespace vantoro
