// What the sandbox networks' own screens say to the person looking at them: names, labels, countdowns.
#pragma once

#include <string>
#include <string_view>

#include "platform/ads/ad_kinds.h"
#include "platform/backends/sandbox_ads/sandbox_clock.h"

namespace vantoro {

// "Velox", "AdColony", "Audience Network".
[[nodiscard]] std::string_view displayName(AdNetworkKind network);
// "Banner", "Interstitial", "Rewarded video".
[[nodiscard]] std::string_view displayName(AdFormat format);

// "Interstitial · Velox unit Interstitial_Android": the format, the network and its id for the ad.
[[nodiscard]] std::string screenAdLabel(const ScreenAd& ad);
// What a banner strip says, on two lines: "Test banner · Velox" over the unit, zone or placement id.
struct BannerLabel {
    std::string title;
    std::string id;

    // "Test banner · Velox · Banner_Android", as the dump has it.
    [[nodiscard]] std::string oneLine() const { return title + " · " + id; }
};

// The label with each line cut to `widthPx` at its size in pixels (`titlePx`, `idPx`).
[[nodiscard]] BannerLabel bannerLabel(AdNetworkKind network, std::string_view id, float widthPx, float titlePx,
                                      float idPx);

// No narrower than the text is drawn in the game's fonts at `sizePx` (DejaVu Sans, with fallbacks for
// Japanese and Korean), so that what fits by this measure fits on screen.
[[nodiscard]] float textWidthBound(std::string_view text, float sizePx);
// The text, or as much of it as fits in `widthPx` followed by "…".
[[nodiscard]] std::string fitText(std::string_view text, float widthPx, float sizePx);

// The line under the label: what the test ad is, and what skipping costs on a rewarded video.
[[nodiscard]] std::string_view screenAdNote(AdFormat format);
// "Close in 3 s" or "Reward in 3 s" while the ad runs, in whole seconds rounded up; then what the wait was for.
[[nodiscard]] std::string countdownText(AdFormat format, double remaining);

}  // namespace vantoro
