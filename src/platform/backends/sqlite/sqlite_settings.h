// The player's stored settings and record of finished matches in one SQLite file. Every write is committed
// before it returns, so a value survives the process being killed the moment after; reads come from memory.
// A write that finds the file locked or full is kept in memory and tried again each frame, never waited for.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backends/sqlite/retried_write.h"
#include "platform/settings/settings.h"

struct sqlite3;

namespace vantoro {

class SqliteSettings final : public Settings {
public:
    // Null, with `error` set, when the file cannot be opened for writing; `damaged` tells a file that is not
    // a (sound) settings store from one that could not be reached or written.
    [[nodiscard]] static std::unique_ptr<SqliteSettings> open(const std::string& file, std::string& error,
                                                              bool& damaged);
    // The stored values of a file that cannot be written: changes last for the session only, and nothing
    // can be added to a total. Null, with `error` set, when the file holds no settings to read.
    [[nodiscard]] static std::unique_ptr<SqliteSettings> openReadOnly(const std::string& file, std::string& error);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const override;
    void set(std::string_view key, SettingValue value) override;
    [[nodiscard]] std::map<std::string, SettingValue> all() const override { return {cache_.begin(), cache_.end()}; }
    [[nodiscard]] std::optional<int> addInt(std::string_view key, int amount) override;
    [[nodiscard]] Statistics statistics() const override { return statistics_; }
    bool storeStatistics(const Statistics& table) override;
    void poll() override;
    [[nodiscard]] bool needsFrames() const override {
        return !pending_.empty() || pendingStatistics_.has_value() || unusableStatistics_.has_value();
    }

private:
    SqliteSettings(sqlite3* db, bool readOnly) : db_(db), readOnly_(readOnly) {}
    [[nodiscard]] bool load(std::string& error);
    [[nodiscard]] bool loadStatistics(std::string& error);
    // True when no write of settings is left waiting.
    bool writePending();
    // True when no record of matches is left waiting.
    bool writeStatistics();

    sqlite3* db_;
    bool readOnly_;
    std::map<std::string, SettingValue, std::less<>> cache_;
    std::map<std::string, SettingValue, std::less<>> pending_;
    RetriedWrite settingsWrite_;
    Statistics statistics_;
    std::optional<Statistics> pendingStatistics_;
    // Why the stored record could not be used, while it still waits to be set aside before the next write.
    std::optional<std::string> unusableStatistics_;
    RetriedWrite statisticsWrite_;
};

// The store for a data directory: the SQLite file there; a file that is damaged or not a settings store
// is moved aside (never deleted or overwritten) and a fresh one made; a file that cannot be written is
// read as it stands; a directory that cannot be written and holds no store gives an in-memory store.
// Each case logs one line.
[[nodiscard]] std::unique_ptr<Settings> openSettingsStore(const std::string& dataDir);

}  // namespace vantoro
