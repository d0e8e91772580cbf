// Device facts in a browser: the system and model from the user agent and its client hints, the
// language the player reads first, the per-install id from the stored settings, reachability from the
// browser's online flag.
#pragma once

#include <functional>
#include <string>

#include "platform/backends/web/user_agent.h"
#include "platform/device/device_info.h"
#include "platform/settings/settings.h"

namespace vantoro {

class WebDeviceInfo final : public DeviceInfo {
public:
    // `online` is asked at each call (navigator.onLine); the settings must outlive this object.
    WebDeviceInfo(Settings& settings, const BrowserFacts& facts, std::function<bool()> online);

    [[nodiscard]] SystemLanguage systemLanguage() const override { return language_; }
    [[nodiscard]] std::string operatingSystem() const override { return description_.operatingSystem; }
    [[nodiscard]] std::string deviceModel() const override { return description_.model; }
    [[nodiscard]] std::string deviceUniqueIdentifier() override;
    [[nodiscard]] std::string productName() const override { return std::string(kProductName); }
    [[nodiscard]] bool networkReachable() const override { return online_(); }

private:
    Settings& settings_;
    DeviceDescription description_;
    SystemLanguage language_;
    std::function<bool()> online_;
};

}  // namespace vantoro
