// The player's stored settings in one SQLite file. Every write is committed before it returns, so a
// value survives the process being killed the moment after; reads come from memory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/settings/settings.h"

struct sqlite3;

namespace vantoro {

class SqliteSettings final : public Settings {
public:
    // Null, with `error` set, when the file cannot be opened; `damaged` tells a file that is not a
    // (sound) database from one that could not be reached.
    [[nodiscard]] static std::unique_ptr<SqliteSettings> open(const std::string& file, std::string& error,
                                                              bool& damaged);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const override;
    void set(std::string_view key, SettingValue value) override;
    [[nodiscard]] std::map<std::string, SettingValue> all() const override {
        return {cache_.begin(), cache_.end()};
    }

private:
    explicit SqliteSettings(sqlite3* db) : db_(db) {}
    [[nodiscard]] bool load(std::string& error);

    sqlite3* db_;
    std::map<std::string, SettingValue, std::less<>> cache_;
};

// The store for a data directory: the SQLite file there; a corrupt file is moved aside (never deleted)
// and a fresh one made; a directory that cannot be written gives an in-memory store. Each case logs
// one line.
[[nodiscard]] std::unique_ptr<Settings> openSettingsStore(const std::string& dataDir);

}  // namespace vantoro
