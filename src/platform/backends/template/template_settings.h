// Stored settings for a port without a store yet: kept in memory, so the run works and nothing outlives it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backends/template/not_available.h"
#include "platform/settings/settings.h"

namespace vantoro {

class TemplateSettings final : public Settings {
public:
    explicit TemplateSettings(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const override;
    void set(std::string_view key, SettingValue value) override;
    [[nodiscard]] std::map<std::string, SettingValue> all() const override;
    [[nodiscard]] std::optional<int> addInt(std::string_view key, int amount) override;
    [[nodiscard]] Statistics statistics() const override;
    bool storeStatistics(const Statistics& table) override;

private:
    NotAvailable& notAvailable_;
    MemorySettings memory_;
};

}  // namespace vantoro
