#include "platform/gui/text_width.h"

#include <cmath>
#include <string_view>

namespace vantoro::text_width {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Cyrillic small letters (U+0430 to U+045F), whose widest (ш, щ, ю) stay under 0.95 em.
bool cyrillicSmall(unsigned char lead, unsigned char next) {
    return (lead == 0xD0 && next >= 0xB0) || (lead == 0xD1 && next <= 0x9F);
}

// In ems, each above DejaVu Sans's widest glyph of the class; CJK and Hangul fallbacks are one em, and the
// widest Cyrillic capitals just over it. `next` is the byte after `lead`, or 0.
float advanceOf(unsigned char lead, unsigned char next) {
    if (cyrillicSmall(lead, next)) return 0.95f;
    if (lead >= 0x80) return 1.1f;
    static constexpr std::string_view kNarrow = " !'(),-./:;I[]`fijlrt|";
    static constexpr std::string_view kWideMarks = "#&+<=>^~";
    static constexpr std::string_view kWidest = "%@MWmw";
    const auto in = [lead](std::string_view set) {
        return set.find(static_cast<char>(lead)) != std::string_view::npos;
    };
    if (in(kNarrow)) return 0.45f;
    if (in(kWidest)) return 1.05f;
    if (in(kWideMarks) || (lead >= 'A' && lead <= 'Z')) return 0.85f;
    return 0.7f;
}

// The painter draws at whole pixel sizes and hinting rounds each advance: a pixel per character covers it.
float characterWidth(std::string_view text, std::size_t at, float sizePx) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    return advanceOf(lead, static_cast<unsigned char>(next)) * std::ceil(sizePx) + 1;
}

}  // namespace

float bound(std::string_view text, float sizePx) {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(text[i]))) width += characterWidth(text, i, sizePx);
    // A last glyph may overhang its advance.
    return width > 0 ? width + 1 : 0;
}

std::string_view tailWithin(std::string_view text, float sizePx, float width) {
    float used = 1;
    std::size_t start = text.size();
    for (std::size_t i = text.size(); i-- > 0;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isContinuation(c)) continue;
        used += characterWidth(text, i, sizePx);
        if (used > width) break;
        start = i;
    }
    return text.substr(start);
}

std::string_view headWithin(std::string_view text, float sizePx, float width) {
    float used = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isContinuation(c)) continue;
        used += characterWidth(text, i, sizePx);
        if (used > width) return text.substr(0, i);
    }
    return text;
}

}  // namespace vantoro::text_width
