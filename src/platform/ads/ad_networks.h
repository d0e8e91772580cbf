// The three ad networks the app reaches, as one platform service: whoever builds the networks hands them
// to the engine, and components reach them through `Engine::ads()`.
#pragma once

#include "platform/ads/adcolony_sdk.h"
#include "platform/ads/audience_sdk.h"
#include "platform/ads/velox_sdk.h"

namespace vantoro {

class AdNetworks {
public:
    AdNetworks(velox::VeloxSdk& velox, adcolony::AdColonySdk& adcolony, audience::AudienceSdk& audience)
        : velox_(velox), adcolony_(adcolony), audience_(audience) {}

    [[nodiscard]] velox::VeloxSdk& velox() { return velox_; }
    [[nodiscard]] adcolony::AdColonySdk& adcolony() { return adcolony_; }
    [[nodiscard]] audience::AudienceSdk& audience() { return audience_; }
    [[nodiscard]] const velox::VeloxSdk& velox() const { return velox_; }
    [[nodiscard]] const adcolony::AdColonySdk& adcolony() const { return adcolony_; }
    [[nodiscard]] const audience::AudienceSdk& audience() const { return audience_; }

private:
    velox::VeloxSdk& velox_;
    adcolony::AdColonySdk& adcolony_;
    audience::AudienceSdk& audience_;
};

}  // namespace vantoro
