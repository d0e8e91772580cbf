// Device facts of a desktop or any POSIX system: the language from the locale, the system from uname,
// the model from the firmware's product name, the per-install id from the stored settings, and the
// network interfaces for reachability unless the run says otherwise.
#pragma once

#include <ifaddrs.h>

#include <optional>
#include <string>

#include "platform/device/device_info.h"
#include "platform/settings/settings.h"

namespace vantoro {

struct SystemDeviceOptions {
    bool offline = false;  // --offline: the network counts as unreachable whatever the interfaces say
    // --reachable: a run that must not depend on the machine it runs on says what the interfaces would.
    std::optional<bool> reachable;
    std::string firmwareDir = "/sys/class/dmi/id";
};

class SystemDeviceInfo final : public DeviceInfo {
public:
    explicit SystemDeviceInfo(Settings& settings, SystemDeviceOptions options = {});

    [[nodiscard]] SystemLanguage systemLanguage() const override;
    [[nodiscard]] std::string operatingSystem() const override;
    [[nodiscard]] std::string deviceModel() const override;
    [[nodiscard]] std::string deviceUniqueIdentifier() override;
    [[nodiscard]] std::string productName() const override { return std::string(kProductName); }
    [[nodiscard]] bool networkReachable() const override;

private:
    Settings& settings_;
    SystemDeviceOptions options_;
};

// True when the list holds an interface that is up and running, is not the loopback, and has an IPv4 or
// IPv6 address.
[[nodiscard]] bool anyNetworkUp(const ifaddrs* interfaces);

}  // namespace vantoro
