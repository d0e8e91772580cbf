// The app's own details page in the app store, which the rate buttons of the home menu and the exit prompt
// open.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/app_config.h"

namespace vantoro {

inline constexpr std::string_view kPackageId = "vezod.iravar.vtr";

[[nodiscard]] inline std::string storeDetailsPage(const AppConfig& config) {
    return config.storeAddress("/store/apps/details?id=" + std::string(kPackageId));
}

}  // namespace vantoro
