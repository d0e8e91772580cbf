// What a settings store meets on a player's device, made on purpose for the length of a scope: another
// process holding the file's write lock, a disk with no room left, a folder that cannot be written; a
// count of how long SQLite asked to sleep while it waited for a lock; and what the file holds, read and
// changed from a connection of the test's own.
#pragma once

#include <sqlite3.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <linux/capability.h>

#include "platform/settings/statistics.h"

namespace vantoro {

// A failing test shows a record's counts by name.
inline void PrintTo(const PlayRecord& r, std::ostream* os) {
    *os << "{played " << r.played << ", won " << r.won << ", lost " << r.lost << ", drawn " << r.drawn << ", streak "
        << r.streak << ", best " << r.bestStreak << "}";
}

}  // namespace vantoro

namespace vantoro::testing {

// The file's write lock, held from a connection of its own as another process would hold it.
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& dataDir);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    void release();

private:
    sqlite3* db_ = nullptr;
};

// No file of this process may grow past `bytes`; a write past it fails, as on a full disk, instead of
// raising SIGXFSZ.
class NoRoomOnDisk {
public:
    explicit NoRoomOnDisk(rlim_t bytes = 0);
    ~NoRoomOnDisk();
    NoRoomOnDisk(const NoRoomOnDisk&) = delete;
    NoRoomOnDisk& operator=(const NoRoomOnDisk&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The folder and every file in it lose their write permission, and this thread its power to pass over
// file modes (which root has), so the folder is as read-only to the test as to a player.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path dir);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path dir_;
    __user_cap_header_struct header_{};
    std::array<__user_cap_data_struct, 2> saved_{};
};

// Counts the sleeps SQLite asks for while it waits on a lock, without sleeping; connections opened in the
// scope see it, and must be closed before it ends.
class StoreSleeps {
public:
    StoreSleeps();
    ~StoreSleeps();
    StoreSleeps(const StoreSleeps&) = delete;
    StoreSleeps& operator=(const StoreSleeps&) = delete;

    [[nodiscard]] static std::int64_t microseconds() { return asked_; }

private:
    static int sleep(sqlite3_vfs* vfs, int microseconds);

    sqlite3_vfs vfs_{};
    static std::int64_t asked_;
};

// The integer committed on disk under `key` in the settings file of `dataDir`, read by a connection of its
// own; none when absent.
[[nodiscard]] std::optional<std::int64_t> committedInt(const std::filesystem::path& dataDir, const std::string& key);

// The record of matches committed in the settings file of `dataDir`, its rows read as they stand.
[[nodiscard]] Statistics committedStatistics(const std::filesystem::path& dataDir);

// What a player has after an earlier launch in `dataDir`: consent given, 120 coins and the record below.
extern const Statistics kPlayerRecord;
void storePlayer(const std::filesystem::path& dataDir);

// Runs `sql` on `file` from a connection of its own, failing the test when it does not run.
void runSql(const std::filesystem::path& file, const std::string& sql);

}  // namespace vantoro::testing
