// Device facts for a port that cannot read them yet: nothing known about the system, the model or the
// language, no identifier, and no network, so nothing is sent on a guess.
#pragma once

#include <string>

#include "platform/backends/template/not_available.h"
#include "platform/device/device_info.h"

namespace vantoro {

class TemplateDeviceInfo final : public DeviceInfo {
public:
    explicit TemplateDeviceInfo(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

    // Unknown.
    [[nodiscard]] SystemLanguage systemLanguage() const override;
    // "Unknown".
    [[nodiscard]] std::string operatingSystem() const override;
    // "Unknown".
    [[nodiscard]] std::string deviceModel() const override;
    // Empty: no id is better than one shared by every install of the port.
    [[nodiscard]] std::string deviceUniqueIdentifier() override;
    // The app's own name, which no platform changes.
    [[nodiscard]] std::string productName() const override;
    // False.
    [[nodiscard]] bool networkReachable() const override;

private:
    NotAvailable& notAvailable_;
};

}  // namespace vantoro
