#include "common/line_halves.h"

#include <algorithm>
#include <array>

namespace vantoro::line_halves {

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

// Kana and ideographs, from U+3000 on, whose UTF-8 starts with 0xE3 or above: a line of them may part
// between any two, where a word of letters may not.
bool partsAnywhere(std::string_view line, std::size_t characterStart) {
    return static_cast<unsigned char>(line[characterStart]) >= 0xE3;
}

bool mayPartBetween(std::string_view line, std::size_t at) {
    if (!startsACharacter(line, at) || neverStartsALine(line.substr(at))) return false;
    std::size_t before = at - 1;
    while (before > 0 && !startsACharacter(line, before)) --before;
    return partsAnywhere(line, at) || partsAnywhere(line, before);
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
    const std::size_t between = nearestToMiddle(line, [&](std::size_t i) { return mayPartBetween(line, i); });
    return between == kNone ? line.size() : between;
}

std::string_view part(std::string_view line, Half half) {
    const std::size_t at = breakNearMiddle(line);
    if (half == Half::First) return line.substr(0, at);
    return line.substr(at < line.size() && line[at] == ' ' ? at + 1 : at);
}

}  // namespace vantoro::line_halves
