/*
 * Splits UTF-8 into user-perceived characters. decode turns bytes into code points with their byte
 * offsets, propertyOf classes each one, and Boundaries decides between neighbours where a new
 * cluster starts. clusterStarts collects those offsets, and count, prefix and popBack all work
 * from that list, so they agree on what one character is. Each call scans the whole string again.
 */
#include "platform/text/grapheme.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vantoro::grapheme {

namespace {

enum class GraphemeBreak : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
};

struct Range {
    char32_t first;
    char32_t last;
    GraphemeBreak kind;
};

// Must be sorted by first code point without overlaps, since propertyOf does a binary search and
// then looks at one range only.
constexpr Range kRanges[] = {
#include "platform/text/grapheme_table.inc"
};

GraphemeBreak propertyOf(char32_t c) {
    // Hangul syllables: every 28th from the first has no final consonant.
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? GraphemeBreak::LV : GraphemeBreak::LVT;
    // Finds the first range that starts after c, so the one before it is the only one that can
    // hold c; a gap between ranges gives Other.
    const auto* at = std::upper_bound(std::begin(kRanges), std::end(kRanges), c,
                                      [](char32_t v, const Range& r) { return v < r.first; });
    if (at == std::begin(kRanges)) return GraphemeBreak::Other;
    --at;
    return c <= at->last ? at->kind : GraphemeBreak::Other;
}

struct CodePoint {
    char32_t value;
    std::size_t start;  // byte offset
};

// Malformed bytes stand for themselves, one code point each, as a replacement character would.
std::vector<CodePoint> decode(std::string_view s) {
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 1;
        // The mask drops the lead byte's length bits. For é, bytes C3 A9, length is 2: C3 & 1F
        // gives 3, then 3 << 6 | 29 gives E9.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        std::size_t n = 1;
        while (n < length && i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) {
            value = (value << 6) | (static_cast<unsigned char>(s[i + n]) & 0x3F);
            ++n;
        }
        // A sequence cut short becomes one U+FFFD spanning the bytes read so far, and decoding
        // resumes at the byte that broke it.
        if (n != length) value = 0xFFFD;
        out.push_back({value, i});
        i += n;
    }
    return out;
}

bool isControl(GraphemeBreak b) {
    return b == GraphemeBreak::Control || b == GraphemeBreak::CR || b == GraphemeBreak::LF;
}

// Whether a cluster boundary stands before code point `i`, given the ones before it.
class Boundaries {
public:
    explicit Boundaries(const std::vector<CodePoint>& points) {
        props_.reserve(points.size());
        for (const CodePoint& p : points) props_.push_back(propertyOf(p.value));
    }

    // Call with i = 1, 2, 3 and so on, skipping none: the two run fields carry over between calls
    // and describe the code points up to i - 1. They are updated before any rule returns, so an
    // early answer cannot leave them stale.
    [[nodiscard]] bool before(std::size_t i) {
        const GraphemeBreak prev = props_[i - 1];
        const GraphemeBreak next = props_[i];
        // Emoji sequences: a pictograph, any extends, then a joiner; and runs of regional indicators.
        if (prev == GraphemeBreak::ExtendedPictographic)
            pictographRun_ = true;
        else if (prev != GraphemeBreak::Extend && prev != GraphemeBreak::ZWJ)
            pictographRun_ = false;
        regionalRun_ = prev == GraphemeBreak::RegionalIndicator ? regionalRun_ + 1 : 0;

        // Must come before the control rule, which would split the pair.
        if (prev == GraphemeBreak::CR && next == GraphemeBreak::LF) return false;  // GB3
        if (isControl(prev) || isControl(next)) return true;                       // GB4, GB5
        using enum GraphemeBreak;
        if (prev == L && (next == L || next == V || next == LV || next == LVT)) return false;               // GB6
        if ((prev == LV || prev == V) && (next == V || next == T)) return false;                            // GB7
        if ((prev == LVT || prev == T) && next == T) return false;                                          // GB8
        if (next == Extend || next == ZWJ || next == SpacingMark) return false;                             // GB9, GB9a
        if (prev == Prepend) return false;                                                                  // GB9b
        if (prev == ZWJ && next == ExtendedPictographic && pictographRun_) return false;                    // GB11
        // With four indicators in a row the run is 1, 2, then 3 before the second, third and
        // fourth: joined, split, joined, which makes two flags.
        if (prev == RegionalIndicator && next == RegionalIndicator && regionalRun_ % 2 == 1) return false;  // GB12-13
        return true;                                                                                        // GB999
    }

private:
    std::vector<GraphemeBreak> props_;
    bool pictographRun_ = false;
    int regionalRun_ = 0;
};

// The byte offsets where each cluster starts.
std::vector<std::size_t> clusterStarts(std::string_view s) {
    const std::vector<CodePoint> points = decode(s);
    std::vector<std::size_t> starts;
    if (points.empty()) return starts;
    starts.push_back(0);
    Boundaries boundaries(points);
    for (std::size_t i = 1; i < points.size(); ++i)
        if (boundaries.before(i)) starts.push_back(points[i].start);
    return starts;
}

}  // namespace

std::size_t count(std::string_view s) { return clusterStarts(s).size(); }

std::string_view prefix(std::string_view s, std::size_t maxCharacters) {
    const std::vector<std::size_t> starts = clusterStarts(s);
    // starts[maxCharacters] is where the first unwanted cluster begins; a limit of 0 gives an
    // empty view.
    return maxCharacters < starts.size() ? s.substr(0, starts[maxCharacters]) : s;
}

void popBack(std::string& s) {
    const std::vector<std::size_t> starts = clusterStarts(s);
    if (!starts.empty()) s.resize(starts.back());
}

}  // namespace vantoro::grapheme
