/*
 * Reports each question, then answers it with a constant, so a caller gets the same answer however
 * often it asks.
 */
#include "platform/backends/template/template_device_info.h"

namespace vantoro {

SystemLanguage TemplateDeviceInfo::systemLanguage() const {
    notAvailable_.report("device", "language");
    return SystemLanguage::Unknown;
}

std::string TemplateDeviceInfo::operatingSystem() const {
    notAvailable_.report("device", "operating system");
    return "Unknown";
}

std::string TemplateDeviceInfo::deviceModel() const {
    notAvailable_.report("device", "model");
    return "Unknown";
}

std::string TemplateDeviceInfo::deviceUniqueIdentifier() {
    notAvailable_.report("device", "unique identifier");
    return {};
}

// Reported like the rest although the name returned is a usable one, so the log still lists this
// operation for the port.
std::string TemplateDeviceInfo::productName() const {
    notAvailable_.report("device", "product name");
    return std::string(kProductName);
}

bool TemplateDeviceInfo::networkReachable() const {
    notAvailable_.report("device", "network reachability");
    return false;
}

}  // namespace vantoro
