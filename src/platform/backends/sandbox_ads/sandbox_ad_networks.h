// The sandbox's three ad networks over one profile and one clock: what the app hands the engine as its ad
// networks and as a service to poll once a frame, so every network callback arrives on the main thread.
#pragma once

#include <cstdint>

#include "platform/ads/ad_networks.h"
#include "platform/backends/sandbox_ads/sandbox_adcolony.h"
#include "platform/backends/sandbox_ads/sandbox_audience.h"
#include "platform/backends/sandbox_ads/sandbox_clock.h"
#include "platform/backends/sandbox_ads/sandbox_profile.h"
#include "platform/backends/sandbox_ads/sandbox_velox.h"
#include "platform/engine/app_config.h"
#include "platform/engine/polled_service.h"

namespace vantoro {

struct PlatformServices;

class SandboxAdNetworks final : public PolledService {
public:
    SandboxAdNetworks() : SandboxAdNetworks(SandboxProfile{}, AdAccounts{}) {}
    // The AdColony dashboard knows the app's zones from `accounts`.
    SandboxAdNetworks(const SandboxProfile& profile, const AdAccounts& accounts);
    SandboxAdNetworks(const SandboxAdNetworks&) = delete;
    SandboxAdNetworks& operator=(const SandboxAdNetworks&) = delete;

    void poll(double now, std::uint64_t frame) override { clock_.poll(now, frame); }
    [[nodiscard]] double frameNeededAt(double now) const override { return clock_.frameNeededAt(now); }

    // The three as the engine and the components reach them.
    [[nodiscard]] AdNetworks& adNetworks() { return networks_; }
    // Makes them the ad networks of `services`, and these networks one of the services the engine polls.
    void provideTo(PlatformServices& services);

    [[nodiscard]] SandboxVelox& velox() { return velox_; }
    [[nodiscard]] SandboxAdColony& adcolony() { return adcolony_; }
    [[nodiscard]] SandboxAudience& audience() { return audience_; }
    [[nodiscard]] const SandboxVelox& velox() const { return velox_; }
    [[nodiscard]] const SandboxAdColony& adcolony() const { return adcolony_; }
    [[nodiscard]] const SandboxAudience& audience() const { return audience_; }
    // The record of every call, callback and show, and the full-screen ad on screen.
    [[nodiscard]] SandboxClock& clock() { return clock_; }
    [[nodiscard]] const SandboxClock& clock() const { return clock_; }
    [[nodiscard]] const SandboxProfile& profile() const { return profile_; }

private:
    SandboxProfile profile_;
    SandboxClock clock_;
    SandboxVelox velox_;
    SandboxAdColony adcolony_;
    SandboxAudience audience_;
    AdNetworks networks_{velox_, adcolony_, audience_};
};

}  // namespace vantoro
