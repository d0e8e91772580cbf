// What the sandbox networks' own screens say to the person looking at them: names, labels, countdowns.
#pragma once

#include <string>
#include <string_view>

#include "platform/ads_sandbox/sandbox_clock.h"
#include "platform/ads_sandbox/sandbox_profile.h"

namespace vantoro {

// "Velox", "AdColony", "Audience Network".
[[nodiscard]] std::string_view displayName(SandboxNetwork network);
// "Banner", "Interstitial", "Rewarded video".
[[nodiscard]] std::string_view displayName(SandboxFormat format);

// "Interstitial · Velox unit Interstitial_Android": the format, the network and its id for the ad.
[[nodiscard]] std::string screenAdLabel(const ScreenAd& ad);
// "Test banner · Velox · Banner_Android".
[[nodiscard]] std::string bannerLabel(SandboxNetwork network, std::string_view id);

// The line under the label: what the test ad is, and what skipping costs on a rewarded video.
[[nodiscard]] std::string_view screenAdNote(SandboxFormat format);
// "Close in 3 s" or "Reward in 3 s" while the ad runs, in whole seconds rounded up; then what the wait was for.
[[nodiscard]] std::string countdownText(SandboxFormat format, double remaining);

}  // namespace vantoro
