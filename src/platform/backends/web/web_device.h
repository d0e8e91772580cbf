// The device facts of the page's browser (web_device.library.js, web_device.pre.js).
#pragma once

#include <memory>

#include "platform/backends/web/web_device_info.h"

namespace vantoro {

[[nodiscard]] BrowserFacts readBrowserFacts();
[[nodiscard]] bool browserOnline();
// The settings must outlive the device info.
[[nodiscard]] std::unique_ptr<WebDeviceInfo> makeWebDeviceInfo(Settings& settings);

}  // namespace vantoro
