/*
 * Seeds one clock from the profile and hands it to the three networks, giving AdColony a zone
 * table built from the account as well.
 */
#include "platform/ads_sandbox/ad_networks.h"

namespace vantoro {

namespace {

adcolony::ZoneFormats zonesOf(const AdAccounts& accounts) {
    return {{accounts.adcolonyInterstitialZone, SandboxFormat::Interstitial},
            {accounts.adcolonyAdViewZone, SandboxFormat::Banner},
            {accounts.adcolonyCurrencyZone, SandboxFormat::Rewarded}};
}

}  // namespace

// Members initialise in declaration order, so profile_ and clock_ must stay declared before the
// networks that use them.
AdNetworks::AdNetworks(const SandboxProfile& profile, const AdAccounts& accounts)
    : profile_(profile),
      clock_(profile_.seed),
      velox_(profile_.network(SandboxNetwork::Velox), clock_),
      adcolony_(profile_.network(SandboxNetwork::AdColony), clock_, zonesOf(accounts)),
      audience_(profile_.network(SandboxNetwork::Audience), clock_) {}

}  // namespace vantoro
