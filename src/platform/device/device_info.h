// Facts about the device the app runs on, as the ad engine sends them to the maker's server.
#pragma once

#include <string>
#include <string_view>

#include "platform/device/system_language.h"

namespace vantoro {

inline constexpr std::string_view kProductName = "Vantoro";

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    [[nodiscard]] virtual SystemLanguage systemLanguage() const = 0;
    // The operating system and its version, e.g. "Linux 6.1.0-18-amd64 (x86_64)".
    [[nodiscard]] virtual std::string operatingSystem() const = 0;
    [[nodiscard]] virtual std::string deviceModel() const = 0;
    // Random per install and the same for every later run: no hardware id ever leaves the machine.
    [[nodiscard]] virtual std::string deviceUniqueIdentifier() = 0;
    [[nodiscard]] virtual std::string productName() const = 0;
    // Whether a network other than the loopback is up; says nothing about the far side being reachable.
    [[nodiscard]] virtual bool networkReachable() const = 0;
};

}  // namespace vantoro
