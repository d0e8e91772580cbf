// Cutting a text to its room: a name inside a sentence goes first, characters are never split, and a
// room too small for anything shows nothing.
#include <gtest/gtest.h>

#include "platform/render/text_fit.h"
#include "platform/text/utf8.h"

namespace vantoro {
namespace {

// Ten pixels a character, whatever the character, so the expected cuts can be counted by hand.
float tenPerCharacter(std::string_view s) { return 10.f * static_cast<float>(utf8::length(s)); }

TEST(TextFit, CutsTheNamedPartFirstThenTheEndOfTheText) {
    struct Case {
        const char* what;
        std::string_view text;
        float maxWidth;
        std::string_view shortenFirst;
        std::string_view shown;
    };
    const Case cases[] = {
        {"no room set", "WWWWWWWWWW's turn", 0, "WWWWWWWWWW", "WWWWWWWWWW's turn"},
        {"fits exactly", "Ann's turn", 100, "Ann", "Ann's turn"},
        {"the name shortened, the sentence kept", "WWWWWWWWWW's turn", 120, "WWWWWWWWWW", "WWWW…'s turn"},
        {"a name in the middle", "Au tour de WWWWWWWWWW !", 160, "WWWWWWWWWW", "Au tour de WW… !"},
        {"only the ellipsis left of the name", "WWWWWWWWWW Won!", 60, "WWWWWWWWWW", "… Won!"},
        {"the sentence alone too wide: the end goes", "WWWWWWWWWW Won!", 50, "WWWWWWWWWW", "WWWW…"},
        {"no part named", "Column 4: too early to tell", 100, "", "Column 4:…"},
        {"a part not in the text", "Column 4: too early to tell", 100, "Bob", "Column 4:…"},
        {"characters of several bytes stay whole", "Ünïçødé's turn", 100, "Ünïçødé", "Ün…'s turn"},
        {"no room even for the ellipsis", "Ann's turn", 5, "Ann", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(elideToFit(c.text, fitWithin(c.text, c.maxWidth, c.shortenFirst), tenPerCharacter), c.shown);
    }
}

TEST(TextFit, NamesTheBytesOfTheFirstOccurrence) {
    const TextFit fit = fitWithin("Bob's turn, Bob", 80, "Bob");
    EXPECT_EQ(fit.maxWidth, 80);
    EXPECT_EQ(fit.shortenBegin, 0u);
    EXPECT_EQ(fit.shortenEnd, 3u);
    EXPECT_EQ(fitWithin("Ann's turn", 80, "Bob"), TextFit{.maxWidth = 80});
}

}  // namespace
}  // namespace vantoro
