// The marks that tell the sides apart without colour: on every piece of a side while it is drawn, on
// the icons of the side to move, and nowhere when they are switched off; in every theme.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/preferences.h"
#include "game/multiple_players.h"
#include "match_fixture.h"
#include "platform/render/text_fit.h"
#include "scenes/palette.h"
#include "scenes/piece_marks.h"
#include "sdl/sdl_canvas.h"

namespace vantoro::game_test {
namespace {

struct Look {
    std::string_view theme = "classic";
    bool marks = true;
};

// A match built again once the theme and the marks switch are stored, as the settings panel leaves them.
class MarkedMatch : public MatchFixture {
public:
    explicit MarkedMatch(const Look& look, const MatchOptions& options = {}) : MatchFixture(options) {
        settings.setString(preferences::kTheme, std::string(look.theme));
        settings.setInt(preferences::kPieceMarks, look.marks ? 1 : 0);
        engine.loadScene("game");
        step();
    }

    [[nodiscard]] const SideToMove& turnIcon() const { return iconUnder("playersName"); }
    [[nodiscard]] const SideToMove& hintIcon() const { return iconUnder("hint_marker"); }

private:
    [[nodiscard]] const SideToMove& iconUnder(std::string_view name) const {
        for (const GameObject* child : object(name)->children())
            if (const auto* icon = child->getComponent<SideToMove>()) return *icon;
        ADD_FAILURE() << "no icon under " << name;
        std::abort();
    }
};

class PieceMarks : public ::testing::Test {
protected:
    // Later tests read the palette as a fresh start leaves it.
    void TearDown() override { palette::useTheme({}); }
};

bool isMark(const DrawCommand& c) {
    return c.kind == DrawKind::Shape && (c.shape == Shape::Ring || c.shape == Shape::Cross);
}

bool sameCentre(const Rect& a, const Rect& b) {
    return std::abs(a.centre().x - b.centre().x) < 0.5f && std::abs(a.centre().y - b.centre().y) < 0.5f;
}

struct Tally {
    int pieces = 0;
    int marks = 0;
};

// Every drawn piece carries the mark of its side, centred on it, on top of it, in the theme's mark
// colour; no mark is drawn without its piece.
Tally expectEveryPieceMarked(const DrawList& frame) {
    const palette::Theme& t = palette::theme();
    const auto& commands = frame.commands();
    Tally tally;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (isMark(c)) {
            ++tally.marks;
            EXPECT_EQ(c.color, t.pieceMark);
            continue;
        }
        if (c.kind != DrawKind::Shape || c.shape != Shape::Piece) continue;
        ++tally.pieces;
        const bool blue = c.color == t.pieceBlue;
        EXPECT_TRUE(blue || c.color == t.pieceRed) << "a piece in a side's colour";
        bool marked = false;
        for (std::size_t j = i + 1; j < commands.size() && !marked; ++j)
            marked = isMark(commands[j]) && sameCentre(commands[j].rect, c.rect) &&
                     commands[j].shape == markShape(blue ? Side::Blue : Side::Red);
        EXPECT_TRUE(marked) << (blue ? "blue" : "red") << " piece at " << c.rect.centre().x << "," << c.rect.centre().y
                            << " carries its mark above it";
    }
    EXPECT_EQ(tally.marks, tally.pieces) << "no mark without its piece";
    return tally;
}

TEST_F(PieceMarks, EachSideHasAMarkOfItsOwnShape) {
    EXPECT_NE(markShape(Side::Blue), markShape(Side::Red));
    for (const Side side : {Side::Blue, Side::Red})
        EXPECT_TRUE(markShape(side) == Shape::Ring || markShape(side) == Shape::Cross);
}

TEST_F(PieceMarks, SwitchedOnBothTemplatesAndEveryDrawnPieceCarryTheirSidesMarkInEveryTheme) {
    for (const palette::Theme& theme : palette::themes()) {
        SCOPED_TRACE(std::string(theme.key));
        MarkedMatch m({.theme = theme.key});
        EXPECT_EQ(m.engine.lastFrame().background(), theme.background) << "the stored theme is the one in use";
        for (const auto& [name, side] : {std::pair{"pieceBlue", Side::Blue}, std::pair{"pieceRed", Side::Red}}) {
            const GameObject& piece = *m.object(name);
            ASSERT_EQ(piece.children().size(), 1u) << name;
            const auto* mark = piece.children().front()->getComponent<PieceMark>();
            ASSERT_NE(mark, nullptr) << name;
            EXPECT_EQ(mark->side, side) << name;
        }
        // The hovering piece and the turn label's icon.
        EXPECT_EQ(expectEveryPieceMarked(m.engine.lastFrame()).pieces, 2);
    }
}

TEST_F(PieceMarks, SwitchedOffNothingIsAdded) {
    MarkedMatch m({.marks = false});
    for (const char* name : {"pieceBlue", "pieceRed", "playersName", "hint_marker"})
        EXPECT_TRUE(m.object(name)->children().empty()) << name;
    m.drop(3);
    m.drop(3);
    m.click("hint_btn");
    EXPECT_TRUE(m.active("hint_marker"));
    for (const DrawCommand& c : m.engine.lastFrame().commands()) EXPECT_FALSE(isMark(c));
    EXPECT_EQ(m.object("sideToMove"), nullptr);
}

TEST_F(PieceMarks, MarksGoWithEveryPieceThroughItsFallAndNoneIsLeftWhereThePieceHovered) {
    MarkedMatch m({});
    for (const float column : {3.f, 3.f, 2.f, 4.f}) {
        m.pressColumn(column);
        // Every frame of the fall and the check after it, while the hovering piece is hidden.
        for (int frame = 0; frame < 40; ++frame) {
            m.step();
            expectEveryPieceMarked(m.engine.lastFrame());
        }
        ASSERT_TRUE(m.settle());
    }
    EXPECT_EQ(m.landed().size(), 4u);
    for (const GameObject* piece : m.landed()) {
        ASSERT_EQ(piece->children().size(), 1u);
        EXPECT_NE(piece->children().front()->getComponent<PieceMark>(), nullptr);
    }
    EXPECT_EQ(expectEveryPieceMarked(m.engine.lastFrame()).pieces, 4 + 2);
}

// The icon beside the turn label follows the turn in every frame, through the falls, the winner checks
// and the device's moves.
TEST_F(PieceMarks, TheTurnLabelsIconShowsTheSideToMoveInEveryFrame) {
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "one player" : "two players");
        MarkedMatch m({}, {.singlePlayer = single, .seed = 5});
        int blueFrames = 0;
        int redFrames = 0;
        for (const float column : {0.f, 1.f, 2.f, 6.f, 5.f}) {
            m.pressColumn(column);
            for (int frame = 0; frame < 60 && !GameController::gameComplete; ++frame) {
                m.step();
                const bool blueMoves = Peer::blueToMove(m.controller());
                (blueMoves ? blueFrames : redFrames) += 1;
                const SideToMove& icon = m.turnIcon();
                ASSERT_EQ(icon.side(), blueMoves ? Side::Blue : Side::Red)
                    << "frame " << m.frame << ", the label reads " << m.text("playersName");
                EXPECT_EQ(icon.gameObject().getComponent<SpriteRenderer>()->color, pieceColour(icon.side()));
            }
        }
        EXPECT_GT(blueFrames, 0);
        EXPECT_GT(redFrames, 0);
    }
}

bool apart(const Rect& a, const Rect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

// The box a drawn text takes, cut to its room as the painter cuts it, in the game's own fonts.
Rect textBox(const DrawCommand& c, FontSet& fonts) {
    const int sizePx = std::max(1, static_cast<int>(std::lround(c.param)));
    auto width = [&](std::string_view t) { return static_cast<float>(fonts.width(t, sizePx)); };
    const float w = width(elideToFit(c.text, c.fit, width));
    return {c.rect.centre().x - w / 2, c.rect.y, w, c.rect.h};
}

// Beside the board and upright, with the widest names and against the device with its level shown: the
// icon by the turn label is big enough to make out, on the screen, off the board and clear of every text.
TEST_F(PieceMarks, TheTurnLabelsIconStandsOnScreenClearOfTheBoardAndOfEveryText) {
    testing::Canvas canvas({1, 1});
    FontSet& fonts = canvas.painter().fonts();
    const Size screens[] = {{320, 568}, {390, 844},  {768, 1024}, {568, 320},  {844, 390},
                            {800, 480}, {1024, 768}, {1280, 720}, {1920, 1080}};
    for (const bool single : {false, true}) {
        for (const Size screen : screens) {
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) +
                         (single ? " against the device" : " two players"));
            multiplePlayers::stringToEdit = "WWWWWWWWWW";
            multiplePlayers::stringToEdit2 = "MWMWMWMWMW";
            MarkedMatch m({}, {.singlePlayer = single, .screen = screen});
            m.step();
            const GameObject& icon = m.turnIcon().gameObject();
            const Vec2 at = m.camera().worldToScreen(icon.position());
            const float radius = icon.getComponent<SpriteRenderer>()->size.x * m.camera().pixelsPerUnit() / 2;
            EXPECT_GE(radius, 7) << "big enough to make out its mark";
            const Rect box{at.x - radius, at.y - radius, 2 * radius, 2 * radius};
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.w, static_cast<float>(screen.w));
            EXPECT_LE(box.y + box.h, static_cast<float>(screen.h));
            Rect board;
            for (const DrawCommand& c : m.engine.lastFrame().commands()) {
                if (c.kind == DrawKind::Shape && c.color == palette::theme().boardFrame && c.rect.w > board.w)
                    board = c.rect;
                if (c.kind == DrawKind::Text) {
                    EXPECT_TRUE(apart(box, textBox(c, fonts))) << "on \"" << c.text << '"';
                }
            }
            ASSERT_GT(board.w, 0);
            EXPECT_TRUE(apart(box, board)) << "the icon at " << at.x << "," << at.y;
        }
    }
}

TEST_F(PieceMarks, TheHintBandShowsTheSideToMoveInTheTopCellOfItsColumn) {
    MarkedMatch m({});
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        const Side toMove = Peer::blueToMove(m.controller()) ? Side::Blue : Side::Red;
        m.click("hint_btn");
        ASSERT_TRUE(m.active("hint_marker"));
        const SideToMove& icon = m.hintIcon();
        EXPECT_EQ(icon.side(), toMove);
        const Vec3 at = icon.gameObject().position();
        EXPECT_NEAR(at.x, m.object("hint_marker")->position().x, 1e-4);
        EXPECT_NEAR(at.y, 0, 0.1) << "level with the top row";
        EXPECT_LT(at.z, 1) << "in front of the cells";
        EXPECT_GT(at.z, 0) << "behind the pieces";
        const Vec2 onScreen = m.camera().worldToScreen(at);
        bool drawn = false;
        for (const DrawCommand& c : m.engine.lastFrame().commands())
            drawn = drawn || (c.kind == DrawKind::Shape && c.shape == markShape(toMove) &&
                              sameCentre(c.rect, {onScreen.x, onScreen.y, 0, 0}));
        EXPECT_TRUE(drawn) << "the side's mark is drawn on the band";
        m.drop(static_cast<float>(move));
    }
}

}  // namespace
}  // namespace vantoro::game_test
