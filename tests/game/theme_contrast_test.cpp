// Every theme keeps its texts readable, its board's parts apart and its two sides apart, measured as WCAG 2
// contrast ratios (relative luminance of sRGB) and, for the pieces' hues, as CIELAB distance. A translucent
// colour is measured as it shows, over what it is drawn on; the board as the painter draws it.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sdl/shape_sprites.h"
#include "scenes/palette.h"

namespace vantoro {
namespace {

using palette::Theme;

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

Color over(Color top, Color below) {
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround((a * top.a + b * (255 - top.a)) / 255.0));
    };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

double contrast(Color fore, Color back) {
    const double a = luminance(over(fore, back));
    const double b = luminance(back);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// CIE76 distance in L*a*b* (D65): about 2.3 is just noticeable, 40 or more reads as another colour.
std::array<double, 3> lab(Color c) {
    const double r = linear(c.r);
    const double g = linear(c.g);
    const double b = linear(c.b);
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

double colourDistance(Color a, Color b) {
    const auto p = lab(a);
    const auto q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct Pair {
    const char* fore;
    Color Theme::*foreColour;
    const char* back;
    Color Theme::*backColour;
};

#define PAIR(a, b) \
    Pair { #a, &Theme::a, #b, &Theme::b }

// Each with the least ratio a player should meet in every theme; the buttons' captions are large, so the
// play-again face may sit at the large-text level.
struct Requirement {
    Pair pair;
    double least;
};

const Theme& themeWithKey(std::string_view key) {
    for (const Theme& t : palette::themes())
        if (t.key == key) return t;
    ADD_FAILURE() << "no theme " << key;
    return palette::themes().front();
}

std::string figure(double ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

TEST(ThemeContrast, HighContrastMeetsSevenToOneForTextPiecesMarksAndTheWinRing) {
    // A piece (0.86 of a cell) covers its cell's hole (0.8) and sits in front of the cell, so the cell's
    // face is what surrounds a landed piece, and the background surrounds the hovering one. The holes show
    // the frame, which has to stand out from the black ground too: no piece could then be 7:1 from it, so
    // the board's parts are held to the non-text level below.
    const Pair pairs[] = {
        PAIR(ink, background),        PAIR(softInk, background),   PAIR(ink, promptPanel),
        PAIR(softInk, promptPanel),   PAIR(buttonText, button),    PAIR(buttonText, playAgain),
        PAIR(mainMenuText, mainMenu), PAIR(ink, quietButton),      PAIR(pieceBlue, boardFace),
        PAIR(pieceRed, boardFace),    PAIR(pieceBlue, background), PAIR(pieceRed, background),
        PAIR(winRing, pieceBlue),     PAIR(winRing, pieceRed),     PAIR(pieceMark, pieceBlue),
        PAIR(pieceMark, pieceRed),
    };
    const Theme& t = themeWithKey("high_contrast");
    EXPECT_EQ(t.title, "High contrast");
    for (const Pair& p : pairs) {
        const double ratio = contrast(t.*p.foreColour, t.*p.backColour);
        RecordProperty(std::string(p.fore) + "_on_" + p.back, figure(ratio));
        EXPECT_GE(ratio, 7.0) << p.fore << " on " << p.back << ": " << figure(ratio);
    }
}

TEST(ThemeContrast, EveryThemeKeepsItsTextsReadableAndItsMarksVisible) {
    const Requirement requirements[] = {
        {PAIR(ink, background), 4.5},      {PAIR(softInk, background), 4.5}, {PAIR(ink, promptPanel), 4.5},
        {PAIR(softInk, promptPanel), 4.5}, {PAIR(buttonText, button), 4.5},  {PAIR(mainMenuText, mainMenu), 4.5},
        {PAIR(ink, quietButton), 4.5},     {PAIR(ink, coinCounter), 4.5},    {PAIR(buttonText, playAgain), 3.0},
        {PAIR(pieceMark, pieceBlue), 3.0}, {PAIR(pieceMark, pieceRed), 3.0}, {PAIR(winRing, pieceBlue), 3.0},
        {PAIR(winRing, pieceRed), 3.0},
    };
    for (const Theme& t : palette::themes())
        for (const auto& [p, least] : requirements) {
            const double ratio = contrast(t.*p.foreColour, t.*p.backColour);
            EXPECT_GE(ratio, least) << t.key << ": " << p.fore << " on " << p.back << " " << figure(ratio);
        }
}

// The board as the painter draws it. A cell is a square of the face with a transparent round hole, the
// face darkening towards the hole's edge; through the hole shows the frame plate behind the cells. A
// piece is its colour lit as a dome, with a glint at its upper left.
constexpr int kSpriteSide = 64;

std::vector<Color> opaquePixels(const ShapeSpriteKey& key) {
    const SurfacePtr sprite = makeShapeSprite(key);
    std::vector<Color> out;
    if (!sprite) return out;
    for (int y = 0; y < sprite->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sprite->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * sprite->pitch);
        for (int x = 0; x < sprite->w; ++x) {
            const Uint32 p = row[x];
            if (p >> 24 != 255) continue;
            out.push_back({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                           static_cast<std::uint8_t>(p), 255});
        }
    }
    return out;
}

// Every pixel of a cell's face, from its darkened rim round the hole to its plain corners.
std::vector<Color> paintedFace(Color face) {
    return opaquePixels({ShapeSprite::Cell, face.r, face.g, face.b, kSpriteSide, kSpriteSide, 0});
}

// A piece's body as painted: its face inside the groove, right of and below the glint.
Color paintedPiece(Color piece) {
    const SurfacePtr sprite =
        makeShapeSprite({ShapeSprite::Piece, piece.r, piece.g, piece.b, kSpriteSide, kSpriteSide, 0});
    if (!sprite) return {};
    const int at = kSpriteSide / 2 + kSpriteSide * 2 / 10;  // 0.4 of the radius down and right
    const Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sprite->pixels) +
                                                      static_cast<std::ptrdiff_t>(at) * sprite->pitch +
                                                      static_cast<std::ptrdiff_t>(at) * 4);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255};
}

// The least ratio between `colour` and any of `others`.
double leastContrast(Color colour, const std::vector<Color>& others) {
    double least = 21;
    for (const Color other : others) least = std::min(least, contrast(colour, other));
    return least;
}

// WCAG's 3:1 for the parts of a picture a player must tell apart: the board from the ground, an empty
// hole from the board around it, a piece from a hole it falls past.
TEST(ThemeContrast, EveryBoardStandsOutFromTheGroundItsHolesFromItsFaceAndItsPiecesFromTheHoles) {
    struct Part {
        const char* what;
        std::function<double(const Theme&)> ratio;
    };
    const Part parts[] = {
        {"frame on the background", [](const Theme& t) { return contrast(t.boardFrame, t.background); }},
        {"hole (the frame) in the face as painted",
         [](const Theme& t) { return leastContrast(t.boardFrame, paintedFace(t.boardFace)); }},
        {"blue piece on a hole", [](const Theme& t) { return contrast(paintedPiece(t.pieceBlue), t.boardFrame); }},
        {"red piece on a hole", [](const Theme& t) { return contrast(paintedPiece(t.pieceRed), t.boardFrame); }},
    };
    ASSERT_GT(paintedFace(palette::themes().front().boardFace).size(), std::size_t{kSpriteSide}) << "a cell paints";
    for (const Theme& t : palette::themes())
        for (const Part& p : parts) {
            const double ratio = p.ratio(t);
            RecordProperty(std::string(t.key) + ": " + p.what, figure(ratio));
            EXPECT_GE(ratio, 3.0) << t.key << ": " << p.what << " " << figure(ratio);
        }
}

TEST(ThemeContrast, EveryThemeKeepsTheTwoSidesApartAndItsPiecesOffTheBoard) {
    for (const Theme& t : palette::themes()) {
        SCOPED_TRACE(std::string(t.key));
        EXPECT_GE(colourDistance(t.pieceBlue, t.pieceRed), 40) << "the two sides' pieces";
        // A piece that blends into the board's face would hide the game itself.
        for (const Color piece : {t.pieceBlue, t.pieceRed}) {
            EXPECT_GE(contrast(piece, t.boardFace), 2.0);
            EXPECT_GE(colourDistance(piece, t.boardFace), 40);
        }
        // The hint band shows over the face, the frame's holes beneath it.
        EXPECT_GE(colourDistance(over(t.hintBand, t.boardFace), t.boardFace), 5) << "the hint band shows";
    }
}

TEST(ThemeContrast, ThemesAreTheClassicLookFirstThenOthersWithKeysAndTitlesOfTheirOwn) {
    const auto all = palette::themes();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all.front().key, "classic");
    std::set<std::string_view> keys;
    std::set<std::string_view> titles;
    for (const Theme& t : all) {
        EXPECT_FALSE(t.key.empty());
        EXPECT_FALSE(t.title.empty());
        keys.insert(t.key);
        titles.insert(t.title);
        palette::useTheme(t.key);
        EXPECT_EQ(&palette::theme(), &t) << t.key << " is chosen by its key";
    }
    EXPECT_EQ(keys.size(), all.size());
    EXPECT_EQ(titles.size(), all.size());
    for (const char* unknown : {"", "no_such_theme"}) {
        palette::useTheme(unknown);
        EXPECT_EQ(palette::theme().key, "classic") << '"' << unknown << '"';
    }
}

}  // namespace
}  // namespace vantoro
