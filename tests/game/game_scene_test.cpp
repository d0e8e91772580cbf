// The scene "game" as a player sees it on screens of different shapes.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "scenes/match_layout.h"
#include "scenes/palette.h"

namespace vantoro::game_test {
namespace {

Rect widgetRect(const MatchFixture& m, std::string_view name) {
    return m.object(name)->getComponent<Widget>()->screenRect();
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The board frame as drawn: the largest shape in the frame's colour.
Rect boardOnScreen(const DrawList& frame) {
    Rect best;
    for (const auto& c : frame.commands())
        if (c.kind == DrawKind::Shape && c.color == palette::theme().boardFrame &&
            c.rect.w * c.rect.h > best.w * best.h)
            best = c.rect;
    return best;
}

const DrawCommand* textCommand(const DrawList& frame, std::string_view text) {
    for (const auto& c : frame.commands())
        if (c.kind == DrawKind::Text && c.text == text) return &c;
    return nullptr;
}

TEST(GameScene, ControlsAndLabelsStayOnScreenOffTheBoardAndAboveTheBannerStrip) {
    for (const Size screen : {Size{800, 480}, Size{1280, 720}, Size{480, 800}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        MatchFixture m({.screen = screen});
        m.object("gameOver_prompt")->setActive(true);
        m.step();
        const float bannerTop = static_cast<float>(screen.h) - MatchLayout::bannerHeight * m.engine.uiScale();
        const Rect board = boardOnScreen(m.engine.lastFrame());
        ASSERT_GT(board.w, 0) << "no board frame drawn";
        for (const char* name :
             {"main_btn", "reset_btn", "reset_btn_gameover", "main_btn_gameover", "gameOver_prompt"}) {
            SCOPED_TRACE(name);
            const Rect r = widgetRect(m, name);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.w, static_cast<float>(screen.w));
            EXPECT_LE(r.y + r.h, bannerTop);
        }
        for (const char* name : {"main_btn", "reset_btn"}) EXPECT_FALSE(overlaps(widgetRect(m, name), board)) << name;

        const DrawCommand* turn = textCommand(m.engine.lastFrame(), m.text("playersName"));
        ASSERT_NE(turn, nullptr) << "the turn label is drawn";
        const Vec2 at = turn->rect.centre();
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, static_cast<float>(screen.w));
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, bannerTop);
        EXPECT_FALSE(board.contains(at)) << "the turn label stands beside or below the board";
        EXPECT_GE(turn->param, 14) << "readable";
    }
}

TEST(GameScene, TheBoardReadsAsABoardWithTwoKindsOfPieces) {
    MatchFixture m;
    const DrawList& frame = m.engine.lastFrame();
    EXPECT_EQ(frame.background(), palette::theme().background);
    int cells = 0;
    int pieces = 0;
    std::size_t frameAt = frame.commands().size();
    std::size_t firstCellAt = frame.commands().size();
    for (std::size_t i = 0; i < frame.commands().size(); ++i) {
        const DrawCommand& c = frame.commands()[i];
        if (c.kind != DrawKind::Shape) continue;
        if (c.shape == Shape::BoardCell) {
            ++cells;
            firstCellAt = std::min(firstCellAt, i);
            EXPECT_EQ(c.color, palette::theme().boardFace);
        }
        if (c.shape == Shape::Piece) ++pieces;
        if (c.color == palette::theme().boardFrame) frameAt = std::min(frameAt, i);
    }
    EXPECT_EQ(cells, 42);
    EXPECT_EQ(pieces, 1) << "the pointer piece";
    EXPECT_LT(frameAt, firstCellAt) << "the frame is drawn behind the cells";

    const auto& blue = m.controller().pieceBlue->getComponent<SpriteRenderer>()->color;
    const auto& red = m.controller().pieceRed->getComponent<SpriteRenderer>()->color;
    EXPECT_GT(blue.b, blue.r + 100);
    EXPECT_GT(red.r, red.b + 100);
    EXPECT_EQ(m.controller().pieceBlue->layer, 8);
    EXPECT_EQ(m.controller().pieceRed->layer, 9);
    EXPECT_EQ(m.object("main_btn")->getComponent<UiButton>()->caption, "Menu");
    EXPECT_EQ(m.object("reset_btn")->getComponent<UiButton>()->caption, "Restart");
}

}  // namespace
}  // namespace vantoro::game_test
