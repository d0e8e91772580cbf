/*
 * Checks font lookup and text drawing by rendering real glyphs and counting the pixels that differ
 * from the background. The drawing tests record a clear and a text command in a DrawList, paint it
 * on an off-screen Canvas and measure ink in chosen boxes, so they depend on the fonts installed
 * on the machine rather than on stored images. The last tests use FontSet directly, under a
 * TtfSession that has to exist first.
 */
#include <gtest/gtest.h>

#include "platform/backends/sdl/font_set.h"
#include "platform/support/engine_fixture.h"
#include "sdl/sdl_canvas.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

constexpr Color kBackground{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

}  // namespace

TEST(FontLookup, AcceptsOnlyTheFamilyAskedFor) {
    // The result has one entry per name asked for, so index i answers name i even when a name has
    // no match.
    const auto files = findFontFiles({"DejaVu Sans", "dejavu sans", "No Such Family 7f3a"});
    ASSERT_EQ(files.size(), 3u);
    EXPECT_NE(files[0].find("DejaVuSans"), std::string::npos) << files[0];
    EXPECT_EQ(files[1], files[0]) << "family names match regardless of case";
    EXPECT_EQ(files[2], "") << "fontconfig's nearest substitute is not the family asked for";
}

TEST(FontLookup, TheAssetsFontListNamesTheFallbackChain) {
    const auto families = fontFamilies(VANTORO_ASSETS);
    ASSERT_GE(families.size(), 2u);
    EXPECT_EQ(families[0], "DejaVu Sans");
    EXPECT_EQ(families[1], "Droid Sans Fallback");
    EXPECT_EQ(fontFamilies(""), (std::vector<std::string>{"DejaVu Sans", "Droid Sans Fallback"}));
}

TEST(Text, EveryScriptOfTheGameLeavesInk) {
    struct Case {
        const char* script;
        const char* text;
        char32_t needs;  // a character only a fallback may have
    };
    const Case cases[] = {
        {"Latin", "Ann's turn", U'A'},          {"accented Latin", "Récompenses! reivindicação", U'ç'},
        {"Cyrillic", "Вы получили", U'Ы'},      {"Japanese", "報酬！", U'！'},
        {"full-width mark alone", "！", U'！'}, {"Korean", "당신은 받았습니다", U'당'},
    };
    Canvas canvas({400, 40});
    for (const auto& c : cases) {
        // A missing font is reported here by name and the script is skipped, because a box drawn
        // in place of an absent glyph would also count as ink.
        if (!canvas.painter().fonts().provides(c.needs, 24)) {
            ADD_FAILURE() << c.script << ": no installed font in assets/fonts.json has U+" << std::hex
                          << static_cast<unsigned>(c.needs) << " (Hangul needs NanumGothic, Debian fonts-nanum)";
            continue;
        }
        DrawList frame;
        frame.clear(kBackground);
        frame.text(c.text, {0, 0, 400, 40}, 24, kWhite);
        canvas.paint(frame);
        EXPECT_GT(canvas.ink({0, 0, 400, 40}, kBackground), 20) << c.script;
    }
}

TEST(Text, MixedScriptsJoinOnOneLine) {
    Canvas canvas({300, 40});
    DrawList frame;
    frame.clear(kBackground);
    frame.text("Claim 請求", {0, 0, 300, 40}, 24, kWhite, Align::Start, Align::Start);
    canvas.paint(frame);
    // Scans one-pixel columns inward from both sides. On a blank canvas left ends at 300 and right
    // at 0, so the checks on them fail instead of passing by accident.
    int left = 0;
    while (left < 300 && canvas.ink({left, 0, 1, 40}, kBackground) == 0) ++left;
    int right = 299;
    while (right > 0 && canvas.ink({right, 0, 1, 40}, kBackground) == 0) --right;
    EXPECT_LT(left, 5) << "starts at the box's left edge";
    EXPECT_GT(right - left, 100) << "the Latin run and the CJK run sit side by side";
    EXPECT_EQ(canvas.ink({0, 36, 300, 4}, kBackground), 0) << "one line, not wrapped";
}

TEST(Text, AlignsInItsBoxAndTakesItsColour) {
    struct Case {
        Align h;
        Align v;
        SDL_Rect inkedQuarter;
    };
    const Case cases[] = {
        {Align::Start, Align::Start, {0, 0, 100, 50}},
        {Align::End, Align::End, {100, 50, 100, 50}},
    };
    for (const auto& c : cases) {
        Canvas canvas({200, 100});
        DrawList frame;
        frame.clear(kBackground);
        frame.text("Hi", {0, 0, 200, 100}, 20, {255, 0, 0, 255}, c.h, c.v);
        canvas.paint(frame);
        EXPECT_GT(canvas.ink(c.inkedQuarter, kBackground), 20);
        EXPECT_EQ(canvas.ink({0, 0, 200, 100}, kBackground), canvas.ink(c.inkedQuarter, kBackground))
            << "all ink in one quarter";
    }
    Canvas centred({200, 100});
    DrawList frame;
    frame.clear(kBackground);
    // No alignment is given, so this checks the default: ink around the middle, (100, 50), and
    // none in the leftmost 60 columns.
    frame.text("Hi", {0, 0, 200, 100}, 20, {255, 0, 0, 255});
    centred.paint(frame);
    EXPECT_GT(centred.ink({80, 35, 40, 30}, kBackground), 20);
    EXPECT_EQ(centred.ink({0, 0, 60, 100}, kBackground), 0);
    // Glyph edges blend with the black background, so one nearly pure red pixel is enough.
    bool red = false;
    for (int x = 80; x < 120 && !red; ++x)
        for (int y = 35; y < 65 && !red; ++y) red = near(centred.at(x, y), {255, 0, 0, 255}, 10);
    EXPECT_TRUE(red);
}

TEST(Text, AMissingFontIsNamedOnceAndTextIsLeftOut) {
    LogCapture log;
    const TtfSession ttf;
    FontSet fonts({"No Such Family 7f3a"});
    EXPECT_TRUE(fonts.empty());
    EXPECT_FALSE(fonts.render("hello", 20));
    // The lookup and the render both meet the missing family, yet one line is logged.
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << log.text();
    EXPECT_NE(lines[0].find("No Such Family 7f3a"), std::string::npos);
}

TEST(Text, MalformedUtf8StillRenders) {
    const TtfSession ttf;
    FontSet fonts({"DejaVu Sans"});
    // 0xff cannot occur in UTF-8 and 0xc3 lacks its second byte; the next text stops two bytes
    // into a three-byte character.
    EXPECT_TRUE(fonts.render("a\xff\xc3", 20));
    EXPECT_TRUE(fonts.render("\xe3\x81", 20));
}
