// The three ad networks the app reaches, as one platform service: the sandbox SDKs over one profile and one
// clock. The frame loop polls it once a frame, so every network callback arrives on the main thread.
#pragma once

#include <cstdint>

#include "platform/ads_sandbox/adcolony_sdk.h"
#include "platform/ads_sandbox/audience_sdk.h"
#include "platform/ads_sandbox/sandbox_clock.h"
#include "platform/ads_sandbox/sandbox_profile.h"
#include "platform/ads_sandbox/velox_sdk.h"
#include "platform/engine/app_config.h"

namespace vantoro {

class AdNetworks {
public:
    AdNetworks() : AdNetworks(SandboxProfile{}, AdAccounts{}) {}
    // The AdColony dashboard knows the app's zones from `accounts`.
    AdNetworks(const SandboxProfile& profile, const AdAccounts& accounts);
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    void poll(double now, std::uint64_t frame) { clock_.poll(now, frame); }

    [[nodiscard]] velox::VeloxSdk& velox() { return velox_; }
    [[nodiscard]] adcolony::AdColonySdk& adcolony() { return adcolony_; }
    [[nodiscard]] audience::AudienceSdk& audience() { return audience_; }
    [[nodiscard]] const velox::VeloxSdk& velox() const { return velox_; }
    [[nodiscard]] const adcolony::AdColonySdk& adcolony() const { return adcolony_; }
    [[nodiscard]] const audience::AudienceSdk& audience() const { return audience_; }
    [[nodiscard]] SandboxClock& clock() { return clock_; }
    [[nodiscard]] const SandboxClock& clock() const { return clock_; }
    [[nodiscard]] const SandboxProfile& profile() const { return profile_; }

private:
    SandboxProfile profile_;
    SandboxClock clock_;
    velox::VeloxSdk velox_;
    adcolony::AdColonySdk adcolony_;
    audience::AudienceSdk audience_;
};

}  // namespace vantoro
