// The device facts of the page's browser (web_device.library.js, web_device.pre.js).
#pragma once

#include <memory>
#include <optional>

#include "platform/backends/web/web_device_info.h"

namespace vantoro {

[[nodiscard]] BrowserFacts readBrowserFacts();
[[nodiscard]] bool browserOnline();
// The settings must outlive the device info. `reachable`, when given, stands for the browser's online flag, as
// the desktop's --reachable does: a test's page behind loopback alone counts as offline otherwise.
[[nodiscard]] std::unique_ptr<WebDeviceInfo> makeWebDeviceInfo(Settings& settings,
                                                               std::optional<bool> reachable = std::nullopt);

}  // namespace vantoro
