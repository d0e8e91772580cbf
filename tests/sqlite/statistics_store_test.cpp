// The record of finished matches in the settings file: kept whole across launches, kills and failed writes,
// and a stored record that cannot be used is set aside rather than read or lost.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sqlite/sqlite_settings.h"
#include "platform/support/engine_fixture.h"
#include "sqlite/store_faults.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchDir;

fs::path settingsFile(const ScratchDir& dir) { return dir.path() / "settings.sqlite3"; }

// A line counts once however often it holds the text, so an expected 1 means one message and not
// one mention.
std::size_t linesWith(const LogCapture& log, std::string_view text) {
    const auto lines = log.lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

// Rows of one query on `file`, each as its columns' text; none when the query fails.
std::optional<std::vector<std::string>> rows(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* q = nullptr;
    // Stays empty when the file or the query fails, which keeps a failure apart from a query that
    // succeeds and finds no rows.
    std::optional<std::vector<std::string>> found;
    // Opened read-only so that looking at the file can neither create it nor change it.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK) {
        found.emplace();
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(q); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, c));
                // Columns are joined with a bar, so the values easy, 3 and 2 become "easy|3|2". An
                // SQL null reads as NULL, which looks the same as that word stored as text.
                row += (c ? "|" : "") + std::string(t ? t : "NULL");
            }
            found->push_back(row);
        }
        // An error part way through throws away the rows already read, so a damaged table is never
        // taken for a shorter one.
        if (rc != SQLITE_DONE) found.reset();
    }
    // The statement goes before the connection, because sqlite3_close() refuses while a statement
    // is open. Both calls accept the null pointers left by an early failure.
    sqlite3_finalize(q);
    sqlite3_close(db);
    return found;
}

// In name order a table comes just before its own "_meta" partner, and callers rely on that to
// tell the record from its version. A failed query gives an empty list, the same as no tables.
std::vector<std::string> asideTables(const fs::path& file) {
    return rows(file,
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'statistics_set_aside_%' "
                "ORDER BY name")
        .value_or(std::vector<std::string>{});
}

// Every row of a table in a fixed order; none when it cannot be read.
std::optional<std::vector<std::string>> tableRows(const fs::path& file, const std::string& table) {
    // The name is quoted because a table that was set aside may have a hyphen in it, which a bare
    // SQL name cannot hold.
    return rows(file, "SELECT * FROM \"" + table + "\" ORDER BY 1");
}

// Overwrites the first page of the record's table with bytes no page holds, as a torn write would.
void scrambleStatisticsPage(const fs::path& file) {
    const auto root = rows(file, "SELECT rootpage FROM sqlite_master WHERE name = 'statistics'");
    const auto pageSize = rows(file, "PRAGMA page_size");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(root && pageSize && root->size() == 1);
    const long size = std::stol(pageSize->front());
    // Opening for both reading and writing keeps the rest of the file. Opening for output alone
    // would empty it.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers its pages from 1, so root page 4 with pages of 4096 bytes starts at byte 3 *
    // 4096 = 12288.
    f.seekp((std::stol(root->front()) - 1) * size);
    const std::string junk(static_cast<std::size_t>(size), '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

TEST(SqliteStatistics, TheWholeRecordIsReplacedAndKeptAcrossReopening) {
    ScratchDir dir;
    storePlayer(dir.path());
    EXPECT_EQ(openSettingsStore(dir.path().string())->statistics(), kPlayerRecord);
    // A row left out of a later record is gone from the file, not left over from the earlier one.
    const Statistics fewer = {{"perfect", {.played = 2, .won = 0, .lost = 1, .drawn = 1}}};
    EXPECT_TRUE(openSettingsStore(dir.path().string())->storeStatistics(fewer));
    auto s = openSettingsStore(dir.path().string());
    EXPECT_EQ(s->statistics(), fewer);
    EXPECT_EQ(s->getInt("Total_money"), 120) << "the settings beside it are untouched";
}

TEST(SqliteStatistics, AFileFromBeforeTheRecordStartsEmptyWithoutAWord) {
    ScratchDir dir;
    {
        auto s = openSettingsStore(dir.path().string());
        s->setInt("Total_money", 120);
    }
    // Makes sure of the starting point: writing a setting does not create the record's tables, so
    // the file is one that has never held a record.
    ASSERT_EQ(rows(settingsFile(dir), "SELECT name FROM sqlite_master WHERE name LIKE 'statistics%'")->size(), 0u);
    // Begins after the file is prepared, so only the second opening is held to silence.
    LogCapture log;
    auto s = openSettingsStore(dir.path().string());
    EXPECT_TRUE(s->statistics().empty());
    EXPECT_EQ(s->getInt("Total_money"), 120);
    EXPECT_EQ(log.text(), "");
}

// Holds back one row of every write: the write fails between its rows, after the old ones are deleted.
class RowRefused {
public:
    // The statistics table has to exist already, since a trigger can only be created on an
    // existing table.
    explicit RowRefused(fs::path file) : file_(std::move(file)) {
        // ABORT undoes only the statement that failed. The earlier DELETE and inserted rows stay
        // in the open transaction until the store rolls it back, and that rollback is what the
        // test depends on.
        runSql(file_,
               "CREATE TRIGGER refuse_hard BEFORE INSERT ON statistics WHEN NEW.opponent = 'hard' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ~RowRefused() { runSql(file_, "DROP TRIGGER refuse_hard"); }
    // A copy would drop the trigger a second time, and by then it would no longer exist.
    RowRefused(const RowRefused&) = delete;
    RowRefused& operator=(const RowRefused&) = delete;

private:
    fs::path file_;
};

TEST(SqliteStatistics, ARecordThatCannotBeCommittedIsKeptWholeAndStoredByALaterPoll) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>(const fs::path& dataDir)> fault;
    };
    const Case cases[] = {
        {"locked", [](const fs::path& d) { return std::make_shared<StoreLock>(d); }},
        {"disk full", [](const fs::path&) { return std::make_shared<NoRoomOnDisk>(0); }},
        {"a row refused", [](const fs::path& d) { return std::make_shared<RowRefused>(d / "settings.sqlite3"); }},
    };
    // Sorted before and after the refused row, so a write that is not one transaction would leave half.
    const Statistics later = {
        {"easy", {.played = 4, .won = 3, .lost = 1, .streak = 1, .bestStreak = 2}},
        {"hard", {.played = 5, .won = 1, .lost = 3, .drawn = 1, .streak = 1, .bestStreak = 1}},
        {"random", {.played = 1, .won = 1, .streak = 1, .bestStreak = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        storePlayer(dir.path());
        StoreSleeps sleeps;
        auto s = openSettingsStore(dir.path().string());
        LogCapture log;
        // Put in place after the store has opened and read the old record, so only the write meets
        // it.
        auto fault = c.fault(dir.path());
        EXPECT_FALSE(s->storeStatistics(later));
        // The store holds on to a record it could not write and returns it, so the session goes on
        // with the new counts while the file keeps the old ones.
        EXPECT_EQ(s->statistics(), later) << "the record waiting is the one read back";
        s->poll();
        s->poll();
        // Looks at what is committed in the file, not at what the store under test holds in
        // memory.
        EXPECT_EQ(committedStatistics(dir.path()), kPlayerRecord) << "the old record stands whole";
        EXPECT_EQ(StoreSleeps::microseconds(), 0) << "nothing waited on the lock";
        // Runs the guard's destructor, which lifts the fault. The next poll then succeeds without
        // storeStatistics() being called again.
        fault.reset();
        s->poll();
        EXPECT_EQ(committedStatistics(dir.path()), later);
        EXPECT_EQ(linesWith(log, "could not store the statistics"), 1u) << log.text();
        EXPECT_EQ(linesWith(log, "the statistics are stored now"), 1u) << log.text();
        // One line for the failure and one for the recovery. The two polls that failed in between
        // add nothing, so a long fault does not fill the log.
        EXPECT_EQ(log.lines().size(), 2u) << log.text();
        s.reset();
        EXPECT_EQ(openSettingsStore(dir.path().string())->getInt("Total_money"), 120);
    }
}

TEST(SqliteStatistics, ARecordSurvivesSigkillRightAfterItIsStored) {
    ScratchDir dir;
    // Each round reuses the folder with different counts: run 3 stores 3 matches for "medium" and
    // 6 for "two_players". A record left over from the round before would not match.
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        const Statistics record = {
            {"medium", {.played = run, .won = run, .streak = run, .bestStreak = run}},
            {"two_players", {.played = 2 * run, .won = run, .lost = run}},
        };
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto s = openSettingsStore(dir.path().string());
            // The child kills itself only if the store reported success. Otherwise it exits
            // normally, and the parent's check for SIGKILL fails instead of the comparison that
            // follows.
            if (s->storeStatistics(record)) raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child's store said it committed";
        // Opening has to recover the commit from whatever the killed process left beside the file.
        EXPECT_EQ(openSettingsStore(dir.path().string())->statistics(), record);
    }
}

TEST(SqliteStatistics, AStoredRecordThatCannotBeUsedIsSetAsideAndCountingStartsAfresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
        const char* why;  // part of the one line logged
    };
    // The returned function keeps only the pointer to the statements, so they have to be literals.
    auto sql = [](const char* statements) { return [statements](const fs::path& file) { runSql(file, statements); }; };
    // Each row breaks one rule while the rest stays plausible. The value 4294967299 is 2^32 + 3,
    // so cutting it to 32 bits would give a believable 3. A lost of -1 with a drawn of 2 still
    // adds 1 to the sum, so the sign has to be checked for itself.
    const Case cases[] = {
        {"a newer schema version", sql("UPDATE statistics_meta SET version = 2"), "schema version 2,"},
        {"an older number than any written", sql("UPDATE statistics_meta SET version = 0"), "schema version 0,"},
        {"no version", sql("DELETE FROM statistics_meta"), "no readable schema version"},
        {"a version that is no number", sql("UPDATE statistics_meta SET version = 'one'"),
         "no readable schema version"},
        {"no version table", sql("DROP TABLE statistics_meta"), "have no schema version"},
        {"a version without its table", sql("DROP TABLE statistics"), "a schema version but no table"},
        {"a column more", sql("ALTER TABLE statistics ADD COLUMN points INTEGER"), "not in the columns"},
        {"a column renamed", sql("ALTER TABLE statistics RENAME COLUMN won TO wins"), "not in the columns"},
        {"unreadable", scrambleStatisticsPage, "cannot be read"},
        {"a count that is text", sql("UPDATE statistics SET won = 'two' WHERE opponent = 'easy'"), "no count"},
        {"a count past an int", sql("UPDATE statistics SET played = 4294967299 WHERE opponent = 'easy'"),
         "past what a record holds"},
        {"an opponent that is no text",
         sql("UPDATE statistics SET opponent = CAST('easy' AS BLOB) WHERE opponent = 'easy'"), "names no opponent"},
        {"a negative count", sql("UPDATE statistics SET lost = -1, drawn = 2 WHERE opponent = 'easy'"),
         "negative count for 'easy'"},
        {"counts that do not add up", sql("UPDATE statistics SET played = 4 WHERE opponent = 'easy'"),
         "do not add up to played"},
        {"a streak past the best", sql("UPDATE statistics SET streak = 2, best_streak = 1 WHERE opponent = 'easy'"),
         "longer than its best"},
        {"a best streak past the wins", sql("UPDATE statistics SET best_streak = 3 WHERE opponent = 'easy'"),
         "longer than its wins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        storePlayer(dir.path());
        const fs::path file = settingsFile(dir);
        c.damage(file);
        // Empty when the damage removed the table or made it unreadable. The comparison further
        // down then expects the table set aside to be just as absent or unreadable.
        const auto held = tableRows(file, "statistics");
        const auto version = tableRows(file, "statistics_meta");
        {
            LogCapture log;
            auto s = openSettingsStore(dir.path().string());
            EXPECT_TRUE(s->statistics().empty());
            // Only the record is given up. Consent and coins in the same file are still read.
            EXPECT_EQ(s->getInt("isPrivacyPolicy", -1), 0);
            EXPECT_EQ(s->getInt("Total_money"), 120);
            // With a single line in the log, the three checks below all have to match that same
            // line: the reason, the level and the new table name.
            ASSERT_EQ(log.lines().size(), 1u) << log.text();
            EXPECT_EQ(linesWith(log, c.why), 1u) << log.text();
            EXPECT_EQ(linesWith(log, "warning"), 1u) << log.text();
            EXPECT_EQ(linesWith(log, "set aside as table statistics_set_aside_"), 1u) << log.text();
        }
        // What was stored is kept as it was, under names of its own.
        const auto aside = asideTables(file);
        ASSERT_FALSE(aside.empty());
        // Gives the name without "_meta". When the record's own table was dropped, only the
        // version table is set aside, so the first name carries the suffix and has to lose it.
        // Otherwise rfind() finds nothing and substr() keeps the whole name.
        const std::string base = aside.front().substr(0, aside.front().rfind("_meta"));
        EXPECT_EQ(tableRows(file, base), held);
        EXPECT_EQ(tableRows(file, base + "_meta"), version);
        // Counting afresh: the next launch finds a sound, empty record and nothing to say, and keeps the next.
        LogCapture log;
        auto s = openSettingsStore(dir.path().string());
        EXPECT_TRUE(s->statistics().empty());
        EXPECT_TRUE(s->storeStatistics(kPlayerRecord));
        EXPECT_EQ(openSettingsStore(dir.path().string())->statistics(), kPlayerRecord);
        EXPECT_EQ(log.text(), "");
        // A sound record causes no further move, so the list is the same as after the first
        // opening.
        EXPECT_EQ(asideTables(file), aside);
    }
}

TEST(SqliteStatistics, RecordsSetAsideNeverTakeEachOthersNames) {
    ScratchDir dir;
    storePlayer(dir.path());
    const fs::path file = settingsFile(dir);
    // Tables from earlier launches under the names of this second and the next.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Each table holds its own second as its only row, so it can later be recognised by its
    // content as well as its name. Two seconds are covered in case the clock ticks over before the
    // store picks a name.
    for (const auto second : {now, now + 1})
        runSql(file, "CREATE TABLE statistics_set_aside_" + std::to_string(second) + " (earlier); INSERT INTO " +
                         "statistics_set_aside_" + std::to_string(second) + " VALUES (" + std::to_string(second) + ")");
    for (const int version : {2, 3}) {
        runSql(file, "UPDATE statistics_meta SET version = " + std::to_string(version));
        // Opening sets the record aside, and storing makes sure there is a fresh one with a
        // version row for the next round's UPDATE to change.
        openSettingsStore(dir.path().string())->storeStatistics(kPlayerRecord);
    }
    std::multiset<std::string> versions;
    int earlier = 0;
    for (const std::string& name : asideTables(file)) {
        // The version tables give "2" and "3". An earlier table counts only if its one row still
        // equals the number at the end of its name. The records set aside fall into neither group.
        const auto held = tableRows(file, name).value_or(std::vector<std::string>{});
        if (name.ends_with("_meta")) {
            versions.insert(held.begin(), held.end());
        } else if (name.find('-') == std::string::npos && held.size() == 1 &&
                   held.front() == name.substr(name.rfind('_') + 1)) {
            ++earlier;
        }
    }
    EXPECT_EQ(earlier, 2) << "the earlier tables are kept as they were";
    EXPECT_EQ(versions, (std::multiset<std::string>{"2", "3"})) << "both records set aside are kept";
}

TEST(SqliteStatistics, ARecordThatCannotBeUsedInAFileThatCannotBeWrittenIsLeftAsItIs) {
    ScratchDir dir;
    storePlayer(dir.path());
    const fs::path file = settingsFile(dir);
    runSql(file, "UPDATE statistics_meta SET version = 2");
    {
        // Declared before the store so that the folder is still read-only when the store closes.
        ReadOnlyFolder readOnly(dir.path());
        LogCapture log;
        auto s = openSettingsStore(dir.path().string());
        EXPECT_TRUE(s->statistics().empty());
        EXPECT_EQ(s->getInt("Total_money"), 120);
        // The reason and the fact that nothing can be moved have to come in one line, so a search
        // for the two halves in separate lines would not do.
        EXPECT_EQ(linesWith(log, "schema version 2, which this build does not know; the file cannot be written"), 1u)
            << log.text();
    }
    EXPECT_TRUE(asideTables(file).empty());
    // The rows are still under their original name, so a build that knows this schema version
    // could still find them.
    EXPECT_EQ(tableRows(file, "statistics")->size(), kPlayerRecord.size());
}

TEST(SqliteStatistics, ARecordThatCannotBeUsedInALockedFileIsSetAsideBeforeTheNextIsStored) {
    ScratchDir dir;
    storePlayer(dir.path());
    const fs::path file = settingsFile(dir);
    runSql(file, "UPDATE statistics_meta SET version = 2");
    StoreSleeps sleeps;
    LogCapture log;
    // Held by pointer so that the lock can be released half way through the test while the store
    // stays open.
    auto lock = std::make_unique<StoreLock>(dir.path());
    auto s = openSettingsStore(dir.path().string());
    EXPECT_TRUE(s->statistics().empty());
    // Reading works under the lock, but setting the old record aside is a write, so that part has
    // to wait.
    EXPECT_EQ(linesWith(log, "could not store the statistics"), 1u) << log.text();
    EXPECT_TRUE(asideTables(file).empty());
    lock.reset();
    const Statistics first = {{"easy", {.played = 1, .lost = 1}}};
    // The delayed move has to come first in this call. Writing straight away would replace rows
    // that have not been set aside yet.
    EXPECT_TRUE(s->storeStatistics(first));
    EXPECT_EQ(committedStatistics(dir.path()), first);
    const auto aside = asideTables(file);
    ASSERT_EQ(aside.size(), 2u) << log.text();
    // The last name in order is the version table, whose single row is the version that was
    // refused.
    EXPECT_EQ(tableRows(file, aside.back()), std::vector<std::string>{"2"});
    EXPECT_EQ(tableRows(file, aside.front())->size(), kPlayerRecord.size());
    // The move was tried twice, at opening and again here, but the reason for it is given once.
    EXPECT_EQ(linesWith(log, "schema version 2"), 1u) << log.text();
}

}  // namespace
}  // namespace vantoro::testing
