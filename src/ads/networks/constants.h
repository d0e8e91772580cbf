// The AdColony ids the app uses. They belong to the app's account, so they come from the app's
// configuration: the built-in account until the ad engine starts, the configured one from then on.
#pragma once

#include <string>

#include "platform/engine/app_config.h"

namespace vantoro {

class Constants {
public:
    static std::string AppID;
    static std::string InterstitialZoneID;
    static std::string AdViewZoneID;
    static std::string CurrencyZoneID;

    static void useAccount(const AdAccounts& accounts);
};

}  // namespace vantoro
