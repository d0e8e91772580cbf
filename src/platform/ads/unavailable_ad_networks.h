// The three ad networks as a platform without them has them: no network ever initialises, every load or
// request fails, no banner is ever loaded and every show fails, so each adapter takes its ordinary failure
// path and the game goes on without ads. Failures that come through a listener, an event or a callback
// arrive at the next poll, as a real network's do: an adapter's failure handler may drop the ad object or
// ask the next network, which must not happen inside the object's own call. Every call is told first to a
// reporter, which decides what to log and how often.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ads/ad_networks.h"
#include "platform/engine/polled_service.h"

namespace vantoro {

class UnavailableAdNetworks final : public PolledService {
public:
    // Hears each call: the network ("velox", "adcolony", "audience") and the operation, e.g. "load".
    using Reporter = std::function<void(std::string_view network, std::string_view operation)>;

    explicit UnavailableAdNetworks(Reporter report);
    ~UnavailableAdNetworks() override;
    UnavailableAdNetworks(const UnavailableAdNetworks&) = delete;
    UnavailableAdNetworks& operator=(const UnavailableAdNetworks&) = delete;

    // Delivers the failures asked for before this poll began; those asked for while it runs wait for the next.
    void poll(double now, std::uint64_t frame) override;
    [[nodiscard]] double frameNeededAt(double now) const override {
        return due_.empty() ? std::numeric_limits<double>::infinity() : now;
    }

    // The three as the engine and the components reach them; ad objects they make must not outlive this.
    [[nodiscard]] AdNetworks& adNetworks() { return networks_; }

private:
    class Velox;
    class AdColony;
    class Audience;

    void report(std::string_view network, std::string_view operation) const;
    void atNextPoll(std::function<void()> answer);

    Reporter report_;
    std::vector<std::function<void()>> due_;
    std::unique_ptr<Velox> velox_;
    std::unique_ptr<AdColony> adcolony_;
    std::unique_ptr<Audience> audience_;
    AdNetworks networks_;
};

}  // namespace vantoro
