// The desktop's fonts (assets/fonts.json) draw every character of every language of the table.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/text_table.h"
#include "common/texts.h"
#include "platform/backends/sdl/font_set.h"
#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro::texts_test {
namespace {

// The code points of well-formed UTF-8; the table holds nothing else.
std::u32string codePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone tells the length of the sequence, so the loop always starts on a
        // lead byte and never on a continuation byte.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask drops the length bits. For "é", bytes C3 A9, the length is 2, C3 & 1F gives 3,
        // and 3 << 6 | 29 gives E9.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

TEST(TextFonts, EveryCharacterOfTheTableHasAGlyph) {
    // Declared before the fonts, so it is destroyed after them.
    TtfSession ttf;
    ASSERT_TRUE(ttf.ok());
    FontSet fonts(fontFamilies(VANTORO_ASSETS));
    ASSERT_FALSE(fonts.empty());
    // Indexed by a row's column below, so both must list the languages in the same order.
    const auto languages = texts::languageKeys();
    // A space is let through without a glyph, since it draws nothing.
    for (const texts::TextRow& row : texts::textTable())
        for (std::size_t i = 0; i < row.size(); ++i)
            for (const char32_t c : codePoints(row[i]))
                EXPECT_TRUE(c == U' ' || fonts.provides(c, 20))
                    << languages[i] << " \"" << row[i] << "\": U+" << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace vantoro::texts_test
