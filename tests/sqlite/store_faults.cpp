/*
 * Makes a settings store meet faults, then reads back what reached the file. Each guard class sets
 * its fault in the constructor and undoes it in the destructor, so the fault lasts as long as the
 * scope. The size limit, the signal action and SQLite's default VFS are shared by the whole
 * process, so overlapping guards of one kind must end in reverse order. The free functions use
 * separate connections and therefore see only committed data.
 */
#include "sqlite/store_faults.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

#include <gtest/gtest.h>

#include "platform/backends/sqlite/sqlite_settings.h"

namespace vantoro::testing {

namespace {

constexpr const char* kFileName = "settings.sqlite3";

std::string settingsFile(const std::filesystem::path& dataDir) { return (dataDir / kFileName).string(); }

void capabilities(__user_cap_header_struct& header, __user_cap_data_struct* data, bool set) {
    // Version 3 splits the capability sets over two data elements, so `data` must point to two;
    // pid 0 means the calling thread.
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    ::syscall(set ? SYS_capset : SYS_capget, &header, data);
}

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& dataDir) {
    sqlite3_open_v2(settingsFile(dataDir).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write and leave
    // other writers free.
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

StoreLock::~StoreLock() { release(); }

void StoreLock::release() {
    // Closing rolls back the open transaction, which frees the lock. Closing null does nothing, so
    // the destructor may follow an explicit release().
    sqlite3_close(db_);
    db_ = nullptr;
}

NoRoomOnDisk::NoRoomOnDisk(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit
    // again.
    const rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

NoRoomOnDisk::~NoRoomOnDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(dir_))
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    capabilities(header_, saved_.data(), false);
    auto dropped = saved_;
    // Both capabilities have numbers below 32, so they lie in element 0: numbers 1 and 2 clear
    // masks 2 and 4. The permitted set stays whole, which lets the destructor raise them again.
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) dropped[0].effective &= ~(1u << cap);
    capabilities(header_, dropped.data(), true);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    capabilities(header_, saved_.data(), true);
    namespace fs = std::filesystem;
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    for (const auto& entry : fs::directory_iterator(dir_))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
}

std::int64_t StoreSleeps::asked_ = 0;

StoreSleeps::StoreSleeps() {
    asked_ = 0;
    vfs_ = *sqlite3_vfs_find(nullptr);
    vfs_.zName = "vantoro-test-sleeps";
    vfs_.xSleep = &StoreSleeps::sleep;
    // The 1 makes this copy the default, so connections that name no VFS use it.
    sqlite3_vfs_register(&vfs_, 1);
}

StoreSleeps::~StoreSleeps() { sqlite3_vfs_unregister(&vfs_); }

int StoreSleeps::sleep(sqlite3_vfs* /*vfs*/, int microseconds) {
    // Requests of 1000 and 2000 leave 3000 here, and each is reported back as fully slept.
    asked_ += microseconds;
    return microseconds;
}

std::optional<std::int64_t> committedInt(const std::filesystem::path& dataDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::int64_t> value;
    sqlite3_stmt* q = nullptr;
    // Any failed step skips the rest, so a missing file, table or key all give none; READONLY also
    // keeps a missing file from being created.
    if (sqlite3_open_v2(settingsFile(dataDir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        value = sqlite3_column_int64(q, 0);
    // The statement goes first, because sqlite3_close refuses a connection with unfinalized
    // statements.
    sqlite3_finalize(q);
    sqlite3_close(db);
    return value;
}

Statistics committedStatistics(const std::filesystem::path& dataDir) {
    sqlite3* db = nullptr;
    sqlite3_stmt* q = nullptr;
    Statistics table;
    if (sqlite3_open_v2(settingsFile(dataDir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT opponent, played, won, lost, drawn, streak, best_streak FROM statistics", -1, &q,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            table[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = {
                sqlite3_column_int(q, 1), sqlite3_column_int(q, 2), sqlite3_column_int(q, 3),
                sqlite3_column_int(q, 4), sqlite3_column_int(q, 5), sqlite3_column_int(q, 6)};
    sqlite3_finalize(q);
    sqlite3_close(db);
    return table;
}

// In each row played equals won + lost + drawn, as in 5 = 3 + 1 + 1.
const Statistics kPlayerRecord = {
    {"easy", {.played = 3, .won = 2, .lost = 1, .drawn = 0, .streak = 1, .bestStreak = 2}},
    {"hard", {.played = 4, .won = 0, .lost = 3, .drawn = 1, .streak = 0, .bestStreak = 0}},
    {"two_players", {.played = 5, .won = 3, .lost = 1, .drawn = 1, .streak = 2, .bestStreak = 2}},
};

void storePlayer(const std::filesystem::path& dataDir) {
    auto s = openSettingsStore(dataDir.string());
    s->setInt("isPrivacyPolicy", 0);
    s->setInt("Total_money", 120);
    EXPECT_TRUE(s->storeStatistics(kPlayerRecord));
}

void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves only this function; the calling test runs on.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
    sqlite3_close(db);
}

}  // namespace vantoro::testing
