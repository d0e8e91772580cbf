#include "platform/backends/sandbox_ads/sandbox_ad_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantoro {

namespace {

// A countdown computed from summed frame times lands a hair above a whole second; that is still the second.
constexpr double kTimeSlack = 1e-6;

constexpr std::string_view kEllipsis = "…";
// Glyph advances are rounded to whole pixels when drawn, each by at most half a pixel.
constexpr float kHintingSlack = 0.5f;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// An upper bound of one character's advance in ems, from its lead byte: the widest Latin letters and
// signs, the other capitals, the rest of ASCII; anything else (accented, Cyrillic, CJK, Hangul) a full em.
float advanceBound(unsigned char lead) {
    constexpr std::string_view kWide = "mwMW@%#&+<=>~^";
    if (lead >= 0x80) return 1.0f;
    if (kWide.find(static_cast<char>(lead)) != std::string_view::npos) return 1.0f;
    if (lead >= 'A' && lead <= 'Z') return 0.8f;
    return 0.66f;
}

}  // namespace

float textWidthBound(std::string_view text, float sizePx) {
    const float size = std::ceil(sizePx);
    float width = 0;
    for (const unsigned char c : text)
        if (!isContinuation(c)) width += advanceBound(c) * size + kHintingSlack;
    return width;
}

std::string fitText(std::string_view text, float widthPx, float sizePx) {
    if (textWidthBound(text, sizePx) <= widthPx) return std::string(text);
    const float room = widthPx - textWidthBound(kEllipsis, sizePx);
    std::size_t cut = 0;
    float used = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i + 1;
        while (next < text.size() && isContinuation(static_cast<unsigned char>(text[next]))) ++next;
        used += textWidthBound(text.substr(i, next - i), sizePx);
        if (used > room) break;
        cut = next;
        i = next;
    }
    return std::string(text.substr(0, cut)) + std::string(kEllipsis);
}

std::string_view displayName(AdNetworkKind network) {
    constexpr std::array<std::string_view, 3> names{"Velox", "AdColony", "Audience Network"};
    return names[static_cast<std::size_t>(network)];
}

std::string_view displayName(AdFormat format) {
    constexpr std::array<std::string_view, 3> names{"Banner", "Interstitial", "Rewarded video"};
    return names[static_cast<std::size_t>(format)];
}

std::string screenAdLabel(const ScreenAd& ad) {
    return std::string(displayName(ad.format)) + " · " + std::string(displayName(ad.network)) + " " +
           networkIdKey(ad.network) + " " + ad.id;
}

BannerLabel bannerLabel(AdNetworkKind network, std::string_view id, float widthPx, float titlePx, float idPx) {
    return {.title = fitText("Test banner · " + std::string(displayName(network)), widthPx, titlePx),
            .id = fitText(id, widthPx, idPx)};
}

std::string_view screenAdNote(AdFormat format) {
    if (format == AdFormat::Rewarded) return "Watch to the end to earn the reward. Skipping earns nothing.";
    return "This is a test ad. Nothing is billed.";
}

std::string countdownText(AdFormat format, double remaining) {
    const bool rewarded = format == AdFormat::Rewarded;
    // Close is offered exactly when nothing remains, so the text turns with it.
    if (remaining <= 0) return rewarded ? "Reward earned" : "The ad can be closed";
    const auto seconds = std::max(1L, static_cast<long>(std::ceil(remaining - kTimeSlack)));
    return std::string(rewarded ? "Reward in " : "Close in ") + std::to_string(seconds) + " s";
}

}  // namespace vantoro
