/*
 * Holds the AdColony app and zone ids, starting from the defaults of AdAccounts.
 */
#include "ads/networks/constants.h"

namespace vantoro {

std::string Constants::AppID = AdAccounts{}.adcolonyAppId;
std::string Constants::InterstitialZoneID = AdAccounts{}.adcolonyInterstitialZone;
std::string Constants::AdViewZoneID = AdAccounts{}.adcolonyAdViewZone;
std::string Constants::CurrencyZoneID = AdAccounts{}.adcolonyCurrencyZone;

// Call it before ConfigureAds: the handlers compare each callback's zone with the values held at
// that moment.
void Constants::useAccount(const AdAccounts& accounts) {
    AppID = accounts.adcolonyAppId;
    InterstitialZoneID = accounts.adcolonyInterstitialZone;
    AdViewZoneID = accounts.adcolonyAdViewZone;
    CurrencyZoneID = accounts.adcolonyCurrencyZone;
}

}  // namespace vantoro
