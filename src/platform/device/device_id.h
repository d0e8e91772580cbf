// The per-install device identifier: a random version-4 UUID, made at the first request and kept in the
// stored settings, so it survives restarts and goes with an uninstall.
#pragma once

#include <string>
#include <string_view>

#include "platform/settings/settings.h"

namespace vantoro {

inline constexpr std::string_view kDeviceIdKey = "device_id";

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hex, from the system's random source.
[[nodiscard]] std::string newDeviceId();
[[nodiscard]] bool isDeviceId(std::string_view text);

// The stored identifier; a missing or damaged one is replaced by a new one, which is stored.
[[nodiscard]] std::string storedDeviceId(Settings& settings);

}  // namespace vantoro
