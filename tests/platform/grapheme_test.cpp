// User-perceived characters: the cases a name field meets (accents, Japanese, flags, emoji families and
// skin tones, Hangul, Indic vowel signs), malformed bytes, and every line of Unicode's own break test where
// Debian's unicode-data has installed it (scripts/bootstrap does).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/text/grapheme.h"

namespace vantoro {
namespace {

TEST(Grapheme, CountsWhatAPlayerSeesAsOneCharacter) {
    struct Case {
        const char* text;
        std::size_t characters;
    };
    const Case cases[] = {
        {"", 0},
        {"Zoë", 3},
        {"Zoe\u0308", 3},  // e and a combining diaeresis
        {"太郎", 2},
        {"\u304B\u3099", 1},                                                // か and the combining voiced mark
        {"\U0001F1E9\U0001F1EA\U0001F1EF\U0001F1F5", 2},                    // two flags
        {"\U0001F1E9\U0001F1EA\U0001F1EF", 2},                              // a flag and half of one
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 1},  // a family
        {"\U0001F44D\U0001F3FD", 1},                                        // a thumb with a skin tone
        {"\u2764\uFE0F", 1},                                                // a heart with its emoji selector
        {"\u1100\u1161\u11A8", 1},                                          // Hangul jamo making one syllable
        {"한국", 2},
        {"\u0915\u093F", 1},  // Devanagari ka with its vowel sign
        {"a\r\nb", 3},
        {"\xFF\xFE", 2},  // stray bytes count one each
        {"\xE2\x82", 1},  // a cut character
    };
    for (const Case& c : cases) EXPECT_EQ(grapheme::count(c.text), c.characters) << c.text;
}

TEST(Grapheme, APrefixAndABackspaceNeverSplitACharacter) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string name = "Ann" + family + "e\u0301";
    EXPECT_EQ(grapheme::prefix(name, 4), "Ann" + family);
    EXPECT_EQ(grapheme::prefix(name, 3), "Ann");
    EXPECT_EQ(grapheme::prefix(name, 99), name);
    std::string typed = name;
    grapheme::popBack(typed);
    EXPECT_EQ(typed, "Ann" + family);
    grapheme::popBack(typed);
    EXPECT_EQ(typed, "Ann");
    std::string empty;
    grapheme::popBack(empty);
    EXPECT_EQ(empty, "");
}

std::string utf8Of(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Lines such as "÷ 0020 × 0308 ÷ 0020 ÷": code points in hex, ÷ a boundary and × none.
TEST(Grapheme, AgreesWithUnicodesOwnBreakTest) {
    const std::filesystem::path file = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing: apt-get install unicode-data";
    std::ifstream in(file);
    std::string line;
    int checked = 0;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        line = line.substr(0, line.find('#'));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string word;
        std::string text;
        std::size_t boundaries = 0;
        while (words >> word) {
            if (word == "\xC3\xB7") {  // ÷
                ++boundaries;
                continue;
            }
            if (word == "\xC3\x97") continue;  // ×
            text += utf8Of(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
        }
        // The line starts and ends with one: the clusters lie between them.
        EXPECT_EQ(grapheme::count(text), boundaries - 1) << "line " << lineNo;
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace vantoro
