/*
 * Checks that UTF-8 text is cut and counted by whole characters, using strings that mix one, two
 * and three byte characters.
 */
#include <gtest/gtest.h>

#include "platform/text/utf8.h"

using namespace vantoro;

TEST(Utf8, PrefixNeverSplitsACharacter) {
    struct Case {
        const char* text;
        std::size_t chars;
        const char* expected;
    };
    const Case cases[] = {
        {"player1", 3, "pla"}, {"Zoë", 3, "Zoë"}, {"日本語テキスト", 2, "日本"},
        {"ab", 10, "ab"},      {"", 4, ""},       {"한국어", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::prefix(c.text, c.chars), c.expected) << c.text;
}

TEST(Utf8, LengthAndPopBackCountCharacters) {
    std::string s = "aé日";
    EXPECT_EQ(utf8::length(s), 3u);
    utf8::popBack(s);
    EXPECT_EQ(s, "aé");
    utf8::popBack(s);
    EXPECT_EQ(s, "a");
    // The first of these calls removes "a"; the second meets an empty string and must leave it
    // empty.
    utf8::popBack(s);
    utf8::popBack(s);
    EXPECT_EQ(s, "");
}
