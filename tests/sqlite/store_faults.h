// What a settings store meets on a player's device, made on purpose for the length of a scope: another
// process holding the file's write lock, a disk with no room left, a folder that cannot be written; and a
// count of how long SQLite asked to sleep while it waited for a lock.
#pragma once

#include <sqlite3.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <linux/capability.h>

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

}  // namespace vantoro::testing
