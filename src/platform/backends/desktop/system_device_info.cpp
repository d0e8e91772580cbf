/*
 * Reads each device fact from the system at the moment it is asked for and keeps none of them;
 * only the install id comes from the settings. A fact that cannot be read gets a plain substitute,
 * such as "Unknown" or "Desktop", instead of an error. For reachability the run's options come
 * first and the interface list is read only when they leave the question open.
 */
#include "platform/backends/desktop/system_device_info.h"

#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <array>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/backends/desktop/locale_environment.h"
#include "platform/device/device_id.h"

namespace vantoro {
namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // Both ends are inclusive, hence the + 1: " Board 5 " has first 1 and last 7, which gives the
    // 7 characters "Board 5".
    return std::string(text.substr(first, last - first + 1));
}

// What board makers leave in the field when they do not fill it in.
bool isPlaceholderModel(std::string_view model) {
    constexpr std::array kPlaceholders{std::string_view{"To be filled by O.E.M."},
                                       std::string_view{"System Product Name"}, std::string_view{"Default string"},
                                       std::string_view{"Not Applicable"}, std::string_view{"None"}};
    // The match is exact, case included, so the text has to be trimmed beforehand.
    for (std::string_view p : kPlaceholders)
        if (model == p) return true;
    return model.empty();
}

}  // namespace

SystemDeviceInfo::SystemDeviceInfo(Settings& settings, SystemDeviceOptions options)
    : settings_(settings), options_(std::move(options)) {}

SystemLanguage SystemDeviceInfo::systemLanguage() const {
    return languageFromLocale(LocaleEnvironment::fromProcess().messagesLocale());
}

std::string SystemDeviceInfo::operatingSystem() const {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release + " (" + name.machine + ")";
}

std::string SystemDeviceInfo::deviceModel() const {
    // A missing or unreadable file needs no check: the line stays empty, and an empty model counts
    // as a placeholder.
    std::ifstream file(options_.firmwareDir + "/product_name");
    std::string line;
    std::getline(file, line);
    std::string model = trimmed(line);
    return isPlaceholderModel(model) ? "Desktop" : model;
}

std::string SystemDeviceInfo::deviceUniqueIdentifier() { return storedDeviceId(settings_); }

bool SystemDeviceInfo::networkReachable() const {
    // Offline is tested first, so it wins even over a run that states it is reachable.
    if (options_.offline) return false;
    if (options_.reachable) return *options_.reachable;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    const bool up = anyNetworkUp(interfaces);
    freeifaddrs(interfaces);
    return up;
}

bool anyNetworkUp(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // getifaddrs() may list an interface without an address, so the pointer is tested before
        // the family is read below. An entry of another family, such as a link-level one, does not
        // count by itself.
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK) || !i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) return true;
    }
    return false;
}

}  // namespace vantoro
