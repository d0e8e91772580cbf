// The player's stored settings: integers and strings by key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/settings/statistics.h"

namespace vantoro {

using SettingValue = std::variant<int, std::string>;

class Settings {
public:
    virtual ~Settings() = default;
    [[nodiscard]] virtual std::optional<SettingValue> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, SettingValue value) = 0;
    [[nodiscard]] virtual std::map<std::string, SettingValue> all() const = 0;
    // Adds `amount` to the stored integer under `key` (absent or not an integer reads as 0), stopping at the
    // 32-bit limits instead of wrapping, and returns the total as committed; none when nothing could be
    // committed, and then nothing was added.
    [[nodiscard]] virtual std::optional<int> addInt(std::string_view key, int amount) = 0;
    // The record of finished matches, kept in a table of its own beside the settings.
    [[nodiscard]] virtual Statistics statistics() const = 0;
    // Replaces the whole record in one transaction and says whether it is committed; one that could not be
    // committed yet is kept, read back by statistics() and tried again at each poll.
    virtual bool storeStatistics(const Statistics& table) = 0;
    // Called by the engine once a frame: writes that could not be committed yet are tried again here.
    virtual void poll() {}
    // True while a write waits to be tried again by a later poll.
    [[nodiscard]] virtual bool needsFrames() const { return false; }

    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const {
        auto v = get(key);
        return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
    }
    [[nodiscard]] std::string getString(std::string_view key, std::string fallback = {}) const {
        auto v = get(key);
        if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(std::move(*v));
        return fallback;
    }
    [[nodiscard]] bool hasKey(std::string_view key) const { return get(key).has_value(); }
    void setInt(std::string_view key, int v) { set(key, v); }
    void setString(std::string_view key, std::string v) { set(key, std::move(v)); }
};

// Kept in memory only: for tests, and for a data directory that cannot be written.
class MemorySettings final : public Settings {
public:
    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(std::string_view key, SettingValue value) override { values_[std::string(key)] = std::move(value); }
    [[nodiscard]] std::optional<int> addInt(std::string_view key, int amount) override {
        const std::int64_t sum = std::int64_t{getInt(key)} + amount;
        const int total = static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        setInt(key, total);
        return total;
    }
    [[nodiscard]] std::map<std::string, SettingValue> all() const override { return {values_.begin(), values_.end()}; }
    [[nodiscard]] Statistics statistics() const override { return statistics_; }
    bool storeStatistics(const Statistics& table) override {
        statistics_ = table;
        return true;
    }

private:
    std::map<std::string, SettingValue, std::less<>> values_;
    Statistics statistics_;
};

}  // namespace vantoro
