/*
 * Finds a settings store for a data folder by stepping down from the best choice. It tries the
 * file for reading and writing, then a fresh file in place of a damaged one, or the existing file
 * for reading only. When none of these opens, settings live in memory, so the caller gets a store
 * in any case.
 */
#include <filesystem>

#include <spdlog/spdlog.h>

#include "platform/backends/sqlite/move_aside.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "platform/settings/private_files.h"

namespace vantoro {

namespace {

constexpr const char* kFileName = "settings.sqlite3";

// `why` is a copy because the caller passes the same string as `error`, which is overwritten here.
std::unique_ptr<Settings> replaceDamaged(const std::string& file, std::string why, std::string& error) {
    std::string moveError;
    const auto aside = moveAside(file, moveError);
    if (!aside) {
        error = why + "; it could not be moved aside: " + moveError;
        return nullptr;
    }
    spdlog::error(
        "settings file {} is damaged or not a settings store ({}); it was moved to {} and a fresh store is used", file,
        why, *aside);
    std::error_code narrowed;
    makePrivateFile(file, narrowed);
    // Not looked at afterwards: a fresh file that fails too is not moved aside again.
    bool damaged = false;
    return SqliteSettings::open(file, error, damaged);
}

std::unique_ptr<Settings> readAsItStands(const std::string& file, const std::string& why) {
    // Kept local, so the caller's last log line still gives the reason writing failed.
    std::string error;
    auto store = SqliteSettings::openReadOnly(file, error);
    if (store)
        spdlog::warn(
            "settings file {} cannot be written ({}); its stored settings are used, but changes will not be kept", file,
            why);
    return store;
}

}  // namespace

std::unique_ptr<Settings> openSettingsStore(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    makePrivateFolder(dataDir, ec);
    const std::string file = (fs::path(dataDir) / kFileName).string();
    std::string error = ec.message();
    if (!ec) {
        // Asked before opening, which creates the file.
        const bool existed = fs::exists(file, ec);
        // A file that cannot be made owner-only (a read-only one) is still read below.
        std::error_code narrowed;
        makePrivateFile(file, narrowed);
        bool damaged = false;
        if (auto store = SqliteSettings::open(file, error, damaged)) return store;
        if (damaged) {
            if (auto store = replaceDamaged(file, error, error)) return store;
        } else if (existed) {
            // A file that was not there before has no stored settings to read.
            if (auto store = readAsItStands(file, error)) return store;
        }
    }
    spdlog::error("settings will not be kept: the data directory {} cannot be written ({})", dataDir, error);
    return std::make_unique<MemorySettings>();
}

}  // namespace vantoro
