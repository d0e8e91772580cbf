/*
 * Shortens a line to a pixel width by trying ever shorter cuts until the supplied measure says one
 * fits. fitWithin stores the phrase to shorten as a byte range, and elideToFit later applies that
 * range to the text it is given, so both need the same string.
 */
#include "platform/render/text_fit.h"

#include <vector>

namespace vantoro {

namespace {

constexpr std::string_view kEllipsis = "…";

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offsets where `s` may be cut without splitting a character, from the longest prefix down.
std::vector<std::size_t> cutsLongestFirst(std::string_view s) {
    std::vector<std::size_t> cuts;
    // Starting one past the end makes s.size() the first offset tested, accepted without reading
    // s[i]. For "aé", three bytes, the cuts are 3, 1 and 0; offset 2 falls inside the é.
    for (std::size_t i = s.size() + 1; i-- > 0;)
        if (i == s.size() || !isContinuation(s[i])) cuts.push_back(i);
    return cuts;
}

}  // namespace

TextFit fitWithin(std::string_view text, float maxWidth, std::string_view shortenFirst) {
    TextFit fit{.maxWidth = maxWidth};
    if (shortenFirst.empty()) return fit;
    if (const std::size_t at = text.find(shortenFirst); at != std::string_view::npos) {
        fit.shortenBegin = static_cast<std::uint32_t>(at);
        fit.shortenEnd = static_cast<std::uint32_t>(at + shortenFirst.size());
    }
    return fit;
}

std::string elideToFit(std::string_view text, const TextFit& fit, const TextWidth& widthOf) {
    if (fit.maxWidth <= 0 || widthOf(text) <= fit.maxWidth) return std::string(text);
    auto firstThatFits = [&](std::string_view head, std::string_view cutPart, std::string_view tail) {
        for (const std::size_t cut : cutsLongestFirst(cutPart)) {
            if (cut == cutPart.size()) continue;  // nothing cut: that is the whole text, already too wide
            std::string candidate = std::string(head).append(cutPart.substr(0, cut)).append(kEllipsis).append(tail);
            if (widthOf(candidate) <= fit.maxWidth) return candidate;
        }
        // Not even a bare "…" between head and tail fits. A real candidate holds at least the "…",
        // so an empty string can only mean failure.
        return std::string();
    };
    if (fit.shortenBegin < fit.shortenEnd && fit.shortenEnd <= text.size()) {
        std::string shortened = firstThatFits(text.substr(0, fit.shortenBegin),
                                              text.substr(fit.shortenBegin, fit.shortenEnd - fit.shortenBegin),
                                              text.substr(fit.shortenEnd));
        if (!shortened.empty()) return shortened;
    }
    return firstThatFits({}, text, {});
}

}  // namespace vantoro
