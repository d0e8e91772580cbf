// Device facts set by hand, for tests and headless runs: every fact can be changed at any time.
#pragma once

#include <string>

#include "platform/device/device_info.h"

namespace vantoro {

// The defaults describe a connected device set to English, so a test need set only the facts it is
// about.
struct DeviceFacts {
    SystemLanguage language = SystemLanguage::English;
    std::string operatingSystem = "Test OS 1.0";
    std::string model = "Test Device";
    std::string uniqueId = "00000000-0000-4000-8000-000000000000";
    std::string productName = std::string(kProductName);
    bool reachable = true;
};

// Each getter reads `facts` at the call and keeps nothing, so a change shows in the very next
// answer.
class FixedDeviceInfo final : public DeviceInfo {
public:
    explicit FixedDeviceInfo(DeviceFacts initialFacts = {}) : facts(std::move(initialFacts)) {}

    [[nodiscard]] SystemLanguage systemLanguage() const override { return facts.language; }
    [[nodiscard]] std::string operatingSystem() const override { return facts.operatingSystem; }
    [[nodiscard]] std::string deviceModel() const override { return facts.model; }
    [[nodiscard]] std::string deviceUniqueIdentifier() override { return facts.uniqueId; }
    [[nodiscard]] std::string productName() const override { return facts.productName; }
    [[nodiscard]] bool networkReachable() const override { return facts.reachable; }

    // Public and not const, so it can be changed after construction: setting `reachable` to false
    // makes networkReachable() return false from the next call.
    DeviceFacts facts;
};

}  // namespace vantoro
