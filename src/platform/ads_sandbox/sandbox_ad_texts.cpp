#include "platform/ads_sandbox/sandbox_ad_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantoro {

namespace {

// A countdown computed from summed frame times lands a hair above a whole second; that is still the second.
constexpr double kTimeSlack = 1e-6;

}  // namespace

std::string_view displayName(SandboxNetwork network) {
    constexpr std::array<std::string_view, 3> names{"Velox", "AdColony", "Audience Network"};
    return names[static_cast<std::size_t>(network)];
}

std::string_view displayName(SandboxFormat format) {
    constexpr std::array<std::string_view, 3> names{"Banner", "Interstitial", "Rewarded video"};
    return names[static_cast<std::size_t>(format)];
}

std::string screenAdLabel(const ScreenAd& ad) {
    return std::string(displayName(ad.format)) + " · " + std::string(displayName(ad.network)) + " " +
           sandboxIdKey(ad.network) + " " + ad.id;
}

std::string bannerLabel(SandboxNetwork network, std::string_view id) {
    return "Test banner · " + std::string(displayName(network)) + " · " + std::string(id);
}

std::string_view screenAdNote(SandboxFormat format) {
    if (format == SandboxFormat::Rewarded) return "Watch to the end to earn the reward. Skipping earns nothing.";
    return "This is a test ad. Nothing is billed.";
}

std::string countdownText(SandboxFormat format, double remaining) {
    const bool rewarded = format == SandboxFormat::Rewarded;
    // Close is offered exactly when nothing remains, so the text turns with it.
    if (remaining <= 0) return rewarded ? "Reward earned" : "The ad can be closed";
    const auto seconds = std::max(1L, static_cast<long>(std::ceil(remaining - kTimeSlack)));
    return std::string(rewarded ? "Reward in " : "Close in ") + std::to_string(seconds) + " s";
}

}  // namespace vantoro
