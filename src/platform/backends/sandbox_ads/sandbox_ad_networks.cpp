/*
 * Builds three ad networks that share one clock and hands the engine pointers to them, so this
 * object must outlive the services it was given to.
 */
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"

#include "platform/engine/engine.h"

namespace vantoro {

namespace {

SandboxAdColony::Formats zonesOf(const AdAccounts& accounts) {
    return {{accounts.adcolonyInterstitialZone, AdFormat::Interstitial},
            {accounts.adcolonyAdViewZone, AdFormat::Banner},
            {accounts.adcolonyCurrencyZone, AdFormat::Rewarded}};
}

}  // namespace

// The later initialisers read the copy in `profile_`, so it must stay declared first.
SandboxAdNetworks::SandboxAdNetworks(const SandboxProfile& profile, const AdAccounts& accounts)
    : profile_(profile),
      clock_(profile_.seed),
      velox_(profile_.network(AdNetworkKind::Velox), clock_),
      adcolony_(profile_.network(AdNetworkKind::AdColony), clock_, zonesOf(accounts)),
      audience_(profile_.network(AdNetworkKind::Audience), clock_) {}

// A second call would append this object to the polled list again.
void SandboxAdNetworks::provideTo(PlatformServices& services) {
    services.ads = &networks_;
    services.polled.push_back(this);
}

}  // namespace vantoro
