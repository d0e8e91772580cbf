/*
 * Makes each fault in a constructor and lifts it in the destructor. What is changed reaches beyond
 * the object: the size limit, the signal handler and the default SQLite VFS belong to the process,
 * the capabilities to the thread. Scopes of one kind must therefore nest, so that each puts back
 * what it found. StoreLock and committedInt use connections of their own and never go through the
 * store.
 */
#include "sqlite/store_faults.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace vantoro::testing {

namespace {

constexpr const char* kFileName = "settings.sqlite3";

std::string settingsFile(const std::filesystem::path& dataDir) { return (dataDir / kFileName).string(); }

// Version 3 splits the capability bits over two structs, so `data` must point to two. A pid of 0
// means the calling thread.
void capabilities(__user_cap_header_struct& header, __user_cap_data_struct* data, bool set) {
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    ::syscall(set ? SYS_capset : SYS_capget, &header, data);
}

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& dataDir) {
    sqlite3_open_v2(settingsFile(dataDir).c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    // Takes the write lock at once, where a plain BEGIN would wait for the first write.
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

StoreLock::~StoreLock() { release(); }

void StoreLock::release() {
    // Closing rolls back the open transaction, which frees the lock. Closing null does nothing, so
    // the destructor may follow an explicit release.
    sqlite3_close(db_);
    db_ = nullptr;
}

NoRoomOnDisk::NoRoomOnDisk(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again.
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
    // Only the effective bits are cleared. The permitted ones stay, which lets the destructor take
    // the powers back.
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
    // A copy of the default VFS, so everything but sleeping works as before.
    vfs_ = *sqlite3_vfs_find(nullptr);
    vfs_.zName = "vantoro-test-sleeps";
    vfs_.xSleep = &StoreSleeps::sleep;
    sqlite3_vfs_register(&vfs_, 1);
}

StoreSleeps::~StoreSleeps() { sqlite3_vfs_unregister(&vfs_); }

int StoreSleeps::sleep(sqlite3_vfs* /*vfs*/, int microseconds) {
    asked_ += microseconds;
    return microseconds;
}

std::optional<std::int64_t> committedInt(const std::filesystem::path& dataDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::int64_t> value;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_open_v2(settingsFile(dataDir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        value = sqlite3_column_int64(q, 0);
    // The statement goes first, as sqlite3_close refuses while one is open. Both calls accept
    // null, so a failure at any step above ends here with no value.
    sqlite3_finalize(q);
    sqlite3_close(db);
    return value;
}

}  // namespace vantoro::testing
