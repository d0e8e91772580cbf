/*
 * Exercises the key-value store that openSettingsStore() returns, against real SQLite files in
 * scratch folders. Many tests write through one store, close it and open another on the same
 * folder, because a second opening shows what reached the disk and not just what is held in
 * memory. Trouble comes from damaged bytes, foreign schemas, killed child processes, or guard
 * objects that keep a fault in force while they live. Scopes and declaration order therefore
 * matter: they decide when a store closes and whether the fault still holds at that moment.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "platform/engine/engine.h"
#include "platform/support/engine_fixture.h"
#include "sqlite/store_faults.h"
#include "support/run_binary.h"
#include "support/sandbox_ads.h"

using namespace vantoro;
using namespace vantoro::testing;
namespace fs = std::filesystem;

namespace {

// Read in binary mode so that two files can be compared byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file moved aside from the settings file, by name, with what it holds.
std::map<std::string, std::string> asides(const fs::path& dir) {
    std::map<std::string, std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The live file and its journal do not match.
        if (name.rfind("settings.sqlite3.corrupt-", 0) == 0) found[name] = contents(e.path());
    }
    return found;
}

// Counts lines, not occurrences: a line that holds the text twice counts once. The list is kept in
// a local so that both iterators belong to the same vector.
std::size_t linesWith(const LogCapture& log, std::string_view text) {
    const auto lines = log.lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

}  // namespace

TEST(SqliteSettings, ValuesKeepTheirTypeAcrossReopening) {
    test_support::ScratchDir dir;
    {
        // The inner scope closes this store before the next one opens, so the values below come
        // from the file.
        auto s = openSettingsStore(dir.path().string());
        s->setInt("Total_money", 150);
        s->setString("language_select", "Japanese");
        s->setString("name", "Zoë 日本");
        // Writes over the 150 above, so the reopened store has to give the later value.
        s->setInt("Total_money", -7);
    }
    auto s = openSettingsStore(dir.path().string());
    EXPECT_EQ(s->getInt("Total_money"), -7);
    EXPECT_EQ(s->getString("language_select"), "Japanese");
    EXPECT_EQ(s->getString("name"), "Zoë 日本");
    EXPECT_FALSE(s->hasKey("Total_gem"));
    // A string is not an integer: the fallback is returned, nothing is converted.
    EXPECT_EQ(s->getInt("language_select", 42), 42);
}

TEST(SqliteSettings, KeysAreTakenLiterally) {
    test_support::ScratchDir dir;
    // The quote would end a string literal if the key were pasted into the SQL text. The second
    // key, written afterwards, shows that the table is still there and working.
    const std::string odd = "x'); DROP TABLE settings; --";
    {
        auto s = openSettingsStore(dir.path().string());
        s->setInt(odd, 1);
        s->setInt("after", 2);
    }
    auto s = openSettingsStore(dir.path().string());
    EXPECT_EQ(s->getInt(odd), 1);
    EXPECT_EQ(s->getInt("after"), 2);
}

TEST(SqliteSettings, AWriteSurvivesSigkillRightAfterIt) {
    test_support::ScratchDir dir;
    // The child opens the store itself, as an SQLite connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = openSettingsStore(dir.path().string());
        s->setInt("Total_money", 250);
        // SIGKILL cannot be caught, so no destructor or closing step runs. What the parent reads
        // back had to be committed by the time setInt() returned.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = openSettingsStore(dir.path().string());
    EXPECT_EQ(s->getInt("Total_money"), 250);
}

TEST(SqliteSettings, ADamagedFileIsMovedAsideNotDeleted) {
    test_support::ScratchDir dir;
    // Long enough to be more than a stub, and it does not begin with SQLite's file header, so it
    // cannot be opened as a database.
    const std::string junk(5000, 'x');
    dir.write("settings.sqlite3", junk);
    auto s = openSettingsStore(dir.path().string());
    s->setInt("isPrivacyPolicy", 1);
    int moved = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().filename().string().rfind("settings.sqlite3.corrupt-", 0) != 0) continue;
        ++moved;
        std::ifstream in(e.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
    }
    EXPECT_EQ(moved, 1);
    auto again = openSettingsStore(dir.path().string());
    EXPECT_EQ(again->getInt("isPrivacyPolicy"), 1);
}

TEST(SqliteSettings, AnUnwritableDataDirectoryFallsBackToMemory) {
    test_support::ScratchDir dir;
    // A plain file in the place of a parent folder makes creating the folder fail even for root,
    // whom permission bits would not stop.
    const auto blocker = dir.write("not-a-dir", "a file where the folder should be");
    auto s = openSettingsStore((blocker / "vantoro").string());
    ASSERT_NE(s, nullptr);
    s->setInt("Total_money", 5);
    EXPECT_EQ(s->getInt("Total_money"), 5);
}

// Column names alone are not enough. Without a primary key on `key` by itself, as in the second
// and third schemas, one key could have several rows and a read would have no single answer.
TEST(SqliteSettings, AFileOfAnotherSchemaIsMovedAsideAndAFreshStoreUsed) {
    // Each is a sound database whose settings table is not the one this app keeps keys and values in.
    const char* schemas[] = {
        "CREATE TABLE settings (name TEXT PRIMARY KEY, data TEXT); INSERT INTO settings VALUES ('a', 'b')",
        "CREATE TABLE settings (key TEXT, value)",
        "CREATE TABLE settings (key TEXT, value, PRIMARY KEY (key, value))",
        "CREATE TABLE settings (key TEXT PRIMARY KEY, data)",
        // No settings table, but another program's own: adding one would change its file for good.
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'mine')",
        "CREATE VIEW answer AS SELECT 42",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        test_support::ScratchDir dir;
        runSql(dir.path() / "settings.sqlite3", schema);
        // Taken before the store sees the file, so the comparison at the end also catches a store
        // that changes the file while looking at it.
        const std::string foreign = contents(dir.path() / "settings.sqlite3");
        {
            LogCapture log;
            auto s = openSettingsStore(dir.path().string());
            s->setInt("isPrivacyPolicy", 0);
            EXPECT_EQ(linesWith(log, "not a settings store"), 1u) << log.text();
            EXPECT_EQ(linesWith(log, "could not"), 0u) << log.text();
        }
        // The temporary store reads from disk. The fallback of -1 tells a stored 0 from a key that
        // was lost.
        EXPECT_EQ(openSettingsStore(dir.path().string())->getInt("isPrivacyPolicy", -1), 0) << "kept on disk";
        const auto moved = asides(dir.path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved.begin()->second, foreign) << "the other file is kept as it was";
    }
}

TEST(SqliteSettings, FilesMovedAsideNeverTakeEachOthersNames) {
    test_support::ScratchDir dir;
    // Copies from earlier launches under the names of this second and the next.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::map<std::string, std::string> expected;
    // Both seconds are taken because the clock may tick over between here and the move. The store
    // then meets a used name in either case.
    for (const auto second : {now, now + 1}) {
        const std::string name = "settings.sqlite3.corrupt-" + std::to_string(second);
        expected[name] = "an earlier copy " + std::to_string(second);
        dir.write(name, expected[name]);
    }
    std::multiset<std::string> junk;
    for (const char fill : {'x', 'y'}) {
        const std::string bad(5000, fill);
        dir.write("settings.sqlite3", bad);
        junk.insert(bad);
        // The temporary store closes at the end of the statement, so the next round can write its
        // junk over a file that nobody has open. Both rounds usually fall within one second and so
        // compete for the same name too.
        openSettingsStore(dir.path().string())->setInt("isPrivacyPolicy", 1);
    }
    const auto moved = asides(dir.path());
    // Two earlier copies and two damaged files. A name used twice would leave fewer.
    ASSERT_EQ(moved.size(), 4u);
    std::multiset<std::string> movedJunk;
    for (const auto& [name, held] : moved) {
        if (expected.count(name)) {
            EXPECT_EQ(held, expected[name]) << name << " was overwritten";
        } else {
            movedJunk.insert(held);
        }
    }
    EXPECT_EQ(movedJunk, junk) << "both damaged files are kept";
}

TEST(SqliteSettings, AStoreThatCannotBeWrittenAtLaunchIsReadAsItStands) {
    struct Case {
        const char* name;
        bool killedRun;  // the last run was killed, so its journal and index are still beside the file
        // A shared_ptr<void> lets guards of different types share one column. The deleter made by
        // make_shared still runs the right destructor.
        std::function<std::shared_ptr<void>(const fs::path&)> fault;
    };
    auto readOnly = [](const fs::path& dir) { return std::make_shared<ReadOnlyFolder>(dir); };
    auto full = [](const fs::path&) { return std::make_shared<NoRoomOnDisk>(16 * 1024); };
    const Case cases[] = {
        {"read-only folder", false, readOnly},
        {"read-only folder after a killed run", true, readOnly},
        {"full disk", false, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchDir dir;
        storePlayer(dir.path());
        if (c.killedRun) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto s = openSettingsStore(dir.path().string());
                // The kill leaves this 140 in the journal, where a clean close would have moved it
                // into the main file. A store that ignored the journal would read the old 120.
                s->setInt("Total_money", 140);
                raise(SIGKILL);
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(fs::exists(dir.path() / "settings.sqlite3-wal"));
        }
        const int coins = c.killedRun ? 140 : 120;
        {
            LogCapture log;
            // Declared before the store, so it is destroyed after it: the store also closes under
            // the fault and gets no late chance to write.
            const auto fault = c.fault(dir.path());
            auto s = openSettingsStore(dir.path().string());
            EXPECT_EQ(s->getInt("isPrivacyPolicy", -1), 0) << "consent is not asked again";
            EXPECT_EQ(s->getInt("Total_money"), coins);
            EXPECT_EQ(s->statistics(), kPlayerRecord);
            const Statistics later = {{"easy", {.played = 1, .lost = 1}}};
            // Settings changed with setInt() and setString() are simply held in memory, while the
            // two calls that report a result have to say that nothing was stored:
            // storeStatistics() with false and addInt() with an empty optional.
            s->setInt("Total_money", 5);
            s->setString("language_select", "german");
            EXPECT_FALSE(s->storeStatistics(later)) << "a record that will not be kept is not said to be";
            s->poll();
            EXPECT_EQ(s->getInt("Total_money"), 5) << "a change holds for the session";
            EXPECT_EQ(s->statistics(), later);
            EXPECT_EQ(s->addInt("Total_money", 50), std::nullopt) << "a total that will not be kept is not shown";
            EXPECT_EQ(linesWith(log, "changes will not be kept"), 1u) << log.text();
            EXPECT_EQ(log.lines().size(), 1u) << "said once:\n" << log.text();
        }
        // The fault is gone by now, so this opening would show any write that had slipped through.
        auto again = openSettingsStore(dir.path().string());
        EXPECT_EQ(again->getInt("Total_money"), coins) << "nothing was written";
        EXPECT_FALSE(again->hasKey("language_select"));
        EXPECT_EQ(again->statistics(), kPlayerRecord);
        EXPECT_TRUE(asides(dir.path()).empty()) << "a good store is never moved aside";
    }
}

TEST(SqliteSettings, AWriteToALockedStoreNeverWaitsAndIsStoredByALaterFrame) {
    test_support::ScratchDir dir;
    storePlayer(dir.path());
    StoreSleeps sleeps;
    {
        auto store = openSettingsStore(dir.path().string());
        HeadlessBackend backend(Size{800, 480}, 1.0 / 60);
        SandboxAdNetworks ads;
        Engine engine(
            backend, *store,
            test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS}));
        // Taken only after the store and the engine are up, so just the writes and frames below
        // meet the lock.
        StoreLock lock(dir.path());
        store->setInt("isPrivacyPolicy", 1);
        store->setString("language_select", "german");
        EXPECT_EQ(store->getInt("isPrivacyPolicy"), 1) << "read back from memory";
        // Each frame tries the waiting writes again. Two frames show that a failed attempt neither
        // loses them nor blocks the loop.
        engine.step();
        engine.step();
        EXPECT_EQ(committedInt(dir.path(), "isPrivacyPolicy"), 0) << "not written while locked";
        EXPECT_EQ(StoreSleeps::microseconds(), 0) << "neither the write nor a frame waited on the lock";
        lock.release();
        engine.step();
        EXPECT_EQ(committedInt(dir.path(), "isPrivacyPolicy"), 1) << "the frame after the lock stored it";
    }
    // The second value waited behind the same lock, so it shows that the whole backlog was written
    // and not just the first key.
    EXPECT_EQ(openSettingsStore(dir.path().string())->getString("language_select"), "german");
}

TEST(SqliteSettings, AddingSumsWhatIsInTheFileAndStopsAtTheLimits) {
    struct Case {
        const char* stored;  // SQL literal, or null for an absent key
        int first;
        int second;
        int total;
    };
    // With 2147483587 stored, the first 50 gives 2147483637 and the second would give 2147483687,
    // past INT_MAX, so the total stops there. Text such as '12 coins' counts as 0, hence 50 + 50 =
    // 100.
    const Case cases[] = {
        {nullptr, 50, 50, 100},
        {"120", 50, 1, 171},
        {"-7", 50, 0, 43},
        {"2147483587", 50, 50, INT_MAX},
        {"2147483647", 50, 1, INT_MAX},
        {"-2147483638", -50, -50, INT_MIN},
        {"'12 coins'", 50, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        test_support::ScratchDir dir;
        // Creates the file and its settings table, so that the INSERT below has somewhere to go.
        openSettingsStore(dir.path().string())->setInt("isPrivacyPolicy", 0);
        if (c.stored)
            runSql(dir.path() / "settings.sqlite3",
                   std::string("INSERT INTO settings VALUES ('Total_money', ") + c.stored + ")");
        // Two games on one folder, each with what it read at launch.
        auto one = openSettingsStore(dir.path().string());
        // Opened before the first addition, so its memory is out of date. With 120 stored, adding
        // to its own copy would give 121, while adding to the file gives 120 + 50 + 1 = 171.
        auto two = openSettingsStore(dir.path().string());
        ASSERT_TRUE(one->addInt("Total_money", c.first));
        EXPECT_EQ(two->addInt("Total_money", c.second), c.total);
        EXPECT_EQ(two->getInt("Total_money"), c.total);
        EXPECT_EQ(committedInt(dir.path(), "Total_money"), c.total);
    }
}
