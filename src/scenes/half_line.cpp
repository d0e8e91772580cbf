#include "scenes/half_line.h"

#include <algorithm>
#include <array>

#include "platform/render/text_fit.h"

namespace vantoro {

namespace half_line {

namespace {

// What a line written without spaces never starts with: its punctuation, the long-vowel mark and the
// small kana, which belong to what comes before them.
bool neverStartsALine(std::string_view rest) {
    static constexpr std::array<std::string_view, 22> kClosing = {"、", "。", "・", "ー", "ぁ", "ぃ", "ぅ", "ぇ",
                                                                  "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ",
                                                                  "ェ", "ォ", "ッ", "ャ", "ュ", "ョ"};
    return std::any_of(kClosing.begin(), kClosing.end(), [rest](std::string_view c) { return rest.starts_with(c); });
}

bool startsACharacter(std::string_view line, std::size_t at) {
    return at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) != 0x80;
}

constexpr std::size_t kNone = std::string_view::npos;

// The place nearest the middle of `line` where `allowed` holds, or kNone.
template <class Allowed>
std::size_t nearestToMiddle(std::string_view line, Allowed allowed) {
    const std::size_t middle = line.size() / 2;
    auto distance = [middle](std::size_t i) { return i > middle ? i - middle : middle - i; };
    std::size_t best = kNone;
    for (std::size_t i = 1; i < line.size(); ++i)
        if (allowed(i) && (best == kNone || distance(i) < distance(best))) best = i;
    return best;
}

}  // namespace

std::size_t breakNearMiddle(std::string_view line) {
    if (const std::size_t space = nearestToMiddle(line, [&](std::size_t i) { return line[i] == ' '; }); space != kNone)
        return space;
    // A comma within the middle half of the line, before any other place.
    constexpr std::string_view kComma = "、";
    const std::size_t quarter = line.size() / 4;
    const std::size_t afterComma = nearestToMiddle(line, [&](std::size_t i) {
        return i >= kComma.size() && line.substr(i - kComma.size(), kComma.size()) == kComma && i >= quarter &&
               i <= line.size() - quarter;
    });
    if (afterComma != kNone) return afterComma;
    const std::size_t between = nearestToMiddle(
        line, [&](std::size_t i) { return startsACharacter(line, i) && !neverStartsALine(line.substr(i)); });
    return between == kNone ? line.size() : between;
}

std::string_view part(std::string_view line, HalfLine::Half half) {
    const std::size_t at = breakNearMiddle(line);
    if (half == HalfLine::Half::First) return line.substr(0, at);
    return line.substr(at < line.size() && line[at] == ' ' ? at + 1 : at);
}

}  // namespace half_line

void HalfLine::render(DrawList& out, float scale) const {
    const std::string_view shown = half_line::part(text, half);
    if (!shown.empty())
        out.text(shown, screenRect(), fontSizeFor(fontSize) * scale, color, align, Align::Centre,
                 fitWithin(shown, maxWidth * scale, shortenFirst));
}

}  // namespace vantoro
