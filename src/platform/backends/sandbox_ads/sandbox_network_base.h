// What the three sandbox networks share: their part of the profile and the one clock; the formats of the
// account's ids; the record of each call, callback and show under the network's name; answers queued for
// later and dropped when the network goes; a load's outcome as the profile decides it; and the full-screen
// ad a show puts on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_callback_log.h"
#include "platform/backends/sandbox_ads/sandbox_clock.h"
#include "platform/backends/sandbox_ads/sandbox_profile.h"

namespace vantoro {

class SandboxNetworkBase {
public:
    // The ids of the app's account, as the network's dashboard holds them: each serves one format.
    using Formats = std::map<std::string, AdFormat, std::less<>>;

    SandboxNetworkBase(const SandboxNetworkBase&) = delete;
    SandboxNetworkBase& operator=(const SandboxNetworkBase&) = delete;

protected:
    // How a load ends, as the profile says.
    struct LoadOutcome {
        double delay = 0.0;  // seconds until the network answers
        bool filled = false;
        std::optional<std::string> timeout;  // set when the network never answers: its time-out's message
    };

    SandboxNetworkBase(AdNetworkKind network, const SandboxNetworkProfile& profile, SandboxClock& clock,
                       Formats formats = {});
    ~SandboxNetworkBase();

    [[nodiscard]] const SandboxNetworkProfile& profile() const { return profile_; }
    [[nodiscard]] std::optional<AdFormat> formatOf(std::string_view id) const;
    // A full-screen ad of any network holds the screen.
    [[nodiscard]] bool screenTaken() const { return clock_.screenAd().has_value(); }

    void recordCall(std::optional<AdFormat> format, const std::string& id, std::string call, std::string detail = {});
    // A set-up or a load, recorded with the consent the network had when it was made.
    void recordConsentedCall(std::optional<AdFormat> format, const std::string& id, std::string call,
                             std::string detail = {});
    // The player's choice of personalised ads, as the app tells each network: recorded, and kept for the
    // set-ups and loads after it.
    void takePrivacyConsent(bool consented);
    void recordCallback(AdRecord callback);
    void recordShow(AdFormat format, const std::string& id, std::string detail);

    // Runs `run` `delay` seconds after the last poll, unless this network is gone by then.
    void later(double delay, std::function<void()> run);
    // Delivers `deliver` later, recorded as `callback` when it runs.
    void answer(double delay, AdRecord callback, std::function<void()> deliver);

    // The fill is drawn for every load, also one that times out, so a seed gives the same draws whatever
    // the delays. `what` names the load in the time-out's message: "load", "request".
    [[nodiscard]] LoadOutcome decideLoad(AdFormat format, std::string_view what);

    // Records the show and puts the ad on screen for the length its format runs; where the profile has the
    // sandbox player skip, he does after a second. `ended` hears how the ad ended.
    void present(AdFormat format, const std::string& id, std::function<void(SandboxShow ending)> ended);

private:
    AdNetworkKind network_;
    const SandboxNetworkProfile& profile_;
    SandboxClock& clock_;
    Formats formats_;
    // A real network personalises until told otherwise.
    bool consent_ = true;
};

}  // namespace vantoro
