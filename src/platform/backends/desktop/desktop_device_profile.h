// The Android classes that the ad engine's device profile reads, on the desktop: the engine's player
// class holding the running activity, the activity's content resolver and package manager, the secure
// settings with an Android id, and this app's package info.
#pragma once

#include <string>
#include <string_view>

#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/device/device_info.h"

namespace vantoro {

struct DesktopPackage {
    static constexpr std::string_view kPlayerClass = "vantoro.platform.GamePlayer";
    static constexpr std::string_view kName = "vezod.iravar.vtr";
    static constexpr std::string_view kVersionName = "1.0.0";
    static constexpr int kVersionCode = 1;
};

// Sixteen hex digits, the form of an Android id, derived from the per-install device id, so it names
// this install and nothing about the machine or its user.
[[nodiscard]] std::string desktopAndroidId(std::string_view deviceId);

// Makes `activity` the player class's "currentActivity" and gives its class the calls the profile
// makes on it. `device` supplies the per-install id and must outlive every call through the bridge.
void registerDesktopDeviceProfile(HostJavaBridge& bridge, const HostObjectPtr& activity, DeviceInfo& device);

}  // namespace vantoro
