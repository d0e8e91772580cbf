// The scene "game" as a player sees it on screens of different shapes.
#include <gtest/gtest.h>

#include "common/preferences.h"
#include "common/texts.h"
#include "game/multiple_players.h"
#include "match_fixture.h"
#include "platform/render/text_fit.h"
#include "scenes/match_layout.h"
#include "scenes/palette.h"
#include "sdl/sdl_canvas.h"
#include "support/game_fonts.h"
#include "support/screen_layout.h"

namespace vantoro::game_test {
namespace {

// Builds real matches at many screen sizes and checks where things end up, taking controls from
// their widgets' screen rectangles and the board and texts from the draw commands of the last
// frame. The board is recognised by its frame colour and a text by its exact content, then
// measured in the game's fonts to get the box it really fills. A test that changes a label or
// shows an object must step the engine before it reads the frame again. Player names and the
// current language live outside the fixture, so names are set before a match is built and the
// language is put back to English at the end.
Rect widgetRect(const MatchFixture& m, std::string_view name) {
    return m.object(name)->getComponent<Widget>()->screenRect();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 10 and one starting at x 10 are clear of each other.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The board frame as drawn: the largest shape in the frame's colour.
Rect boardOnScreen(const DrawList& frame) {
    // Compared by area, because more than one shape may carry the frame's colour. If none does,
    // the initial rectangle comes back, which is why tests assert a positive width before they
    // rely on the board.
    Rect best;
    for (const auto& c : frame.commands())
        if (c.kind == DrawKind::Shape && c.color == palette::theme().boardFrame &&
            c.rect.w * c.rect.h > best.w * best.h)
            best = c.rect;
    return best;
}

// Matches the whole text and returns the first hit. The pointer leads into the frame's own command
// list, so use it before the next step draws another frame.
const DrawCommand* textCommand(const DrawList& frame, std::string_view text) {
    for (const auto& c : frame.commands())
        if (c.kind == DrawKind::Text && c.text == text) return &c;
    return nullptr;
}

// The screens a player holds, on its side and upright, from the smallest phone to a desktop window.
const Size kTargetScreens[] = {{320, 568}, {390, 844}, {430, 932},  {768, 1024}, {568, 320},
                               {844, 390}, {800, 480}, {1024, 768}, {1280, 720}, {1920, 1080}};

std::string sizeName(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Edges count as inside, so a control may sit flush against the screen's border or the banner
// strip.
bool inside(const Rect& r, const Rect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

TEST(GameScene, ControlsAndLabelsStayOnScreenOffTheBoardAndAboveTheBannerStrip) {
    for (const Size screen : kTargetScreens) {
        SCOPED_TRACE(sizeName(screen));
        MatchFixture m({.screen = screen});
        // The banner's height is in layout units and is scaled to pixels here. With y growing
        // downwards, the space left for the game runs from 0 to this line.
        const float bannerTop = static_cast<float>(screen.h) - MatchLayout::bannerHeight * m.engine.uiScale();
        const Rect aboveBanner{0, 0, static_cast<float>(screen.w), bannerTop};
        const Rect board = boardOnScreen(m.engine.lastFrame());
        ASSERT_GT(board.w, 0) << "no board frame drawn";
        for (const char* name : {"main_btn", "reset_btn", "undo_btn", "hint_btn"}) {
            SCOPED_TRACE(name);
            const Rect r = widgetRect(m, name);
            EXPECT_TRUE(inside(r, aboveBanner));
            EXPECT_FALSE(overlaps(r, board));
            // The minimum is scaled by the density, so at density 2 a button needs 88 pixels each
            // way.
            EXPECT_GE(r.w, 44 * m.engine.density()) << "big enough for a thumb";
            EXPECT_GE(r.h, 44 * m.engine.density());
        }
        // Looked up in the frame, not just in the scene, so a label that is active but never
        // painted fails here.
        const DrawCommand* turn = textCommand(m.engine.lastFrame(), m.text("playersName"));
        ASSERT_NE(turn, nullptr) << "the turn label is drawn";
        // Only the centre of the label is tested here; the width its text takes is measured in the
        // tests that load fonts.
        const Vec2 at = turn->rect.centre();
        EXPECT_TRUE(aboveBanner.contains(at));
        EXPECT_FALSE(board.contains(at)) << "the turn label stands beside or above the board";
        EXPECT_GE(turn->param, 14 * m.engine.density()) << "readable";
    }
}

// Once the match has ended, the prompt stands beside or under the board, so the winning line shows
// undimmed, with the way on in it and nothing of it over the banner strip.
TEST(GameScene, TheGameOverPromptLeavesTheWholeBoardInSight) {
    for (const bool single : {false, true}) {
        for (const Size screen : kTargetScreens) {
            SCOPED_TRACE(sizeName(screen) + (single ? " against the device" : " two players"));
            MatchFixture m({.singlePlayer = single, .screen = screen, .firstMove = "player"});
            ASSERT_TRUE(m.settle());
            // The bound is the board's 42 cells. With two players the columns alternate 0, 1, 0,
            // 1, so the side that starts has pieces in column 0 at i = 0, 2, 4 and 6 and wins with
            // the fourth. Against the device the player keeps to the leftmost open column, and the
            // match ends however the device answers.
            for (int i = 0; i < 42 && !GameController::gameComplete; ++i) {
                const auto open = m.controller().GetPossibleMoves();
                m.drop(static_cast<float>(single ? open.front() : i % 2));
            }
            ASSERT_TRUE(m.active("gameOver_prompt"));
            m.step();
            const float bannerTop = static_cast<float>(screen.h) - MatchLayout::bannerHeight * m.engine.uiScale();
            const Rect aboveBanner{0, 0, static_cast<float>(screen.w), bannerTop};
            const Rect board = boardOnScreen(m.engine.lastFrame());
            ASSERT_GT(board.w, 0);
            // Without this, a layout could keep the prompt off the board by pushing part of the
            // board off the screen.
            EXPECT_TRUE(inside(board, {0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)}));
            const Rect prompt = widgetRect(m, "gameOver_prompt");
            EXPECT_FALSE(overlaps(prompt, board)) << "the prompt covers the board";
            EXPECT_TRUE(inside(prompt, aboveBanner));
            for (const char* name : {"reset_btn_gameover", "main_btn_gameover", "view_board_btn", "gameOver_heading"}) {
                SCOPED_TRACE(name);
                EXPECT_TRUE(inside(widgetRect(m, name), prompt));
            }
            EXPECT_EQ(m.active("coin_total"), single) << "coins only against the device";
            if (single) {
                EXPECT_TRUE(inside(widgetRect(m, "coin_total"), prompt));
            }
            EXPECT_FALSE(m.active("undo_btn")) << "put away under the result";
            for (const DrawCommand& c : m.engine.lastFrame().commands()) {
                // A veil is a rectangle with some opacity that spans the screen both ways. The
                // plain background is not mistaken for one, as the frame holds it apart from its
                // commands.
                const bool veil = c.kind == DrawKind::Shape && c.shape == Shape::Rect && c.color.a > 0 &&
                                  c.rect.w >= static_cast<float>(screen.w) && c.rect.h >= static_cast<float>(screen.h);
                EXPECT_FALSE(veil) << "no veil dims the board";
            }
        }
    }
}

// Against the device the result also holds the coins and, once the ad engine runs, the reward button: at
// every size and in the languages with the longest texts, every layout rule holds with both shown.
TEST(GameScene, TheResultWithItsCoinsKeepsEveryLayoutRule) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    for (const char* language : {"english", "german", "japenese", "russian"}) {
        for (const Size screen : kTargetScreens) {
            SCOPED_TRACE(sizeName(screen) + " " + language);
            MatchFixture m({.singlePlayer = true, .screen = screen, .firstMove = "player"});
            m.settings.setString(preferences::kLanguage, language);
            // The fixture has already built the match, so the scene is loaded again to make its
            // texts in the new language.
            m.engine.loadScene("game");
            m.step();
            ASSERT_TRUE(m.settle());
            for (int i = 0; i < 42 && !GameController::gameComplete; ++i)
                m.drop(static_cast<float>(m.controller().GetPossibleMoves().front()));
            ASSERT_TRUE(m.active("gameOver_prompt"));
            // Switched on by hand, so the crowded layout is tested without waiting for an ad.
            m.object("AdCoButton")->setActive(true);
            m.step(2);
            // Each broken rule becomes a failure of its own, and the loop goes on to the remaining
            // sizes and languages.
            for (const std::string& fault : test_support::layoutFaults(m.engine, fonts)) ADD_FAILURE() << fault;
        }
    }
    // The language outlives the fixture, and other tests here compare against English texts such
    // as "Menu".
    texts::useLanguage("english");
}

TEST(GameScene, TheBoardReadsAsABoardWithTwoKindsOfPieces) {
    MatchFixture m;
    const DrawList& frame = m.engine.lastFrame();
    EXPECT_EQ(frame.background(), palette::theme().background);
    int cells = 0;
    int pieces = 0;
    // Both indexes start one past the last command, so std::min keeps the earliest match. If no
    // frame is drawn, frameAt stays at the end and the order check below fails.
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
    // Seven columns of six cells.
    EXPECT_EQ(cells, 42);
    EXPECT_EQ(pieces, 1) << "the pointer piece";
    EXPECT_LT(frameAt, firstCellAt) << "the frame is drawn behind the cells";

    const auto& blue = m.controller().pieceBlue->getComponent<SpriteRenderer>()->color;
    const auto& red = m.controller().pieceRed->getComponent<SpriteRenderer>()->color;
    // The margin asks for a plainly blue piece, not one that is merely bluer than red: blue 230
    // with red 140 would fail, as 230 is not above 240. The red piece is held to the same margin.
    EXPECT_GT(blue.b, blue.r + 100);
    EXPECT_GT(red.r, red.b + 100);
    EXPECT_EQ(m.controller().pieceBlue->layer, 8);
    EXPECT_EQ(m.controller().pieceRed->layer, 9);
    EXPECT_EQ(m.object("main_btn")->getComponent<UiButton>()->caption, "Menu");
    EXPECT_EQ(m.object("reset_btn")->getComponent<UiButton>()->caption, "Restart");
}

// The five screens the layout is held to: the three landscape sizes of today, a portrait phone and a
// window squeezed to almost nothing.
const Size kScreens[] = {{800, 480}, {1280, 720}, {1920, 1080}, {480, 800}, {320, 568}, {568, 320}, {64, 64}};

// A text as the painter draws it, cut to its room in the game's own fonts, and the box it takes.
struct DrawnText {
    std::string shown;
    Rect box;
};
// Repeats the painter's steps: round the size, shorten the text to the command's room, then centre
// it. For a rectangle from x 100 to 300 and a text 80 wide, the centre is 200 and the box runs
// from 160 to 240. The height and top come from the command unchanged.
DrawnText drawn(const DrawCommand& c, FontSet& fonts) {
    // Fonts are measured at whole pixels, and a size such as 0.3 in a tiny window would round to
    // 0, so 1 is the floor.
    const int sizePx = std::max(1, static_cast<int>(std::lround(c.param)));
    auto width = [&](std::string_view t) { return static_cast<float>(fonts.width(t, sizePx)); };
    DrawnText out{elideToFit(c.text, c.fit, width), {}};
    // Measured again after shortening, so the box is that of the text shown and not of the full
    // one.
    const float w = width(out.shown);
    out.box = {c.rect.centre().x - w / 2, c.rect.y, w, c.rect.h};
    return out;
}

// Two players with the widest names the name fields take, or one against the device with its level
// shown; the hint's outcome at its longest in both.
struct LayoutCase {
    const char* what;
    bool singlePlayer;
};
constexpr LayoutCase kLayoutCases[] = {{"two players, wide names", false}, {"against the device", true}};

// Writes the outcome straight into the label, so the layout is tested without running a search.
// The step lets the scene lay the text out and draw it before the caller takes the frame.
void showLongestHint(MatchFixture& m) {
    GameObject* hint = m.object("hintText");
    ASSERT_NE(hint, nullptr);
    hint->setActive(true);
    hint->getComponent<TextLabel>()->text = "Column 4: too early to tell";
    m.step();
}

TEST(GameScene, ControlsAndTextsKeepClearOfTheBoardAndOfEachOtherOnEveryScreen) {
    // Nothing is drawn on this canvas, so one pixel will do; it is there for its painter's fonts.
    testing::Canvas canvas({1, 1});
    FontSet& fonts = canvas.painter().fonts();
    for (const LayoutCase& k : kLayoutCases) {
        for (const Size screen : kScreens) {
            SCOPED_TRACE(std::string(k.what) + " at " + sizeName(screen));
            // Set before the fixture is built, so the match starts with these names in its labels.
            multiplePlayers::stringToEdit = "WWWWWWWWWW";
            multiplePlayers::stringToEdit2 = "MWMWMWMWMW";
            MatchFixture m({.singlePlayer = k.singlePlayer, .screen = screen});
            showLongestHint(m);
            const DrawList& frame = m.engine.lastFrame();
            const Rect board = boardOnScreen(frame);
            ASSERT_GT(board.w, 0);
            const Rect onScreen{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
            EXPECT_GE(board.x, 0);
            // Together with the check above this holds the board's left and right edges to the
            // screen.
            EXPECT_LE(board.x + board.w, onScreen.w) << "every column and the frame show";

            struct Item {
                std::string name;
                Rect rect;
            };
            std::vector<Item> items;
            const float lip = 3 * m.engine.uiScale();  // the darker edge drawn under a button
            for (const char* name : {"main_btn", "reset_btn", "hint_btn", "undo_btn"})
                if (m.active(name)) {
                    Rect r = widgetRect(m, name);
                    // The widget's rectangle leaves out the edge drawn beneath it, so it is added
                    // here. At a scale of 2 that is 6 pixels, and a text just under the button
                    // must clear them too.
                    r.h += lip;
                    items.push_back({name, r});
                }
            int texts = 0;
            std::vector<std::pair<std::string, std::string>> shownTexts;
            for (const char* name : {"playersName", "levelLabel", "scoreLabel"})
                if (m.active(name) && !m.text(name).empty()) shownTexts.emplace_back(name, m.text(name));
            // The hint's outcome, on one line or two.
            std::string hint;
            // The label keeps the whole outcome, while its children hold the lines that are drawn.
            // They are joined with one space when both sides have text: "Column 4:" and "too early
            // to tell" give back the full sentence, and an empty second line adds nothing.
            for (GameObject* line : m.object("hintText")->children()) {
                const std::string& part = line->getComponent<TextLabel>()->text;
                if (!part.empty()) shownTexts.emplace_back("hintText", part);
                hint += (hint.empty() || part.empty() ? "" : " ") + part;
            }
            EXPECT_EQ(hint, m.text("hintText")) << "the whole hint is drawn";
            for (const auto& [name, text] : shownTexts) {
                const DrawCommand* c = textCommand(frame, text);
                ASSERT_NE(c, nullptr) << name << " is drawn";
                const DrawnText t = drawn(*c, fonts);
                ++texts;
                // Readable on every phone, the hint whole; a window squeezed to almost nothing only keeps
                // things apart.
                if (screen.w >= 320) {
                    // The 64 by 64 window is the one size in the list that skips these checks.
                    EXPECT_GE(c->param, 12 * m.engine.density()) << name;
                    if (name == "hintText") {
                        EXPECT_EQ(t.shown, text) << "the hint reads whole";
                    }
                }
                // A text shortened to nothing takes no room, so it cannot collide with anything.
                if (!t.shown.empty()) items.push_back({name, t.box});
            }
            // Guards against passing with nothing to check: at least two texts must have been
            // drawn, or three against the device, where the level is shown as well.
            EXPECT_GE(texts, k.singlePlayer ? 3 : 2);
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Rect& r = items[i].rect;
                EXPECT_GE(r.x, 0) << items[i].name;
                EXPECT_GE(r.y, 0) << items[i].name;
                EXPECT_LE(r.x + r.w, onScreen.w) << items[i].name;
                EXPECT_LE(r.y + r.h, onScreen.h) << items[i].name;
                EXPECT_FALSE(overlaps(r, board)) << items[i].name << " on the board";
                // Starting at i + 1 compares each pair once. The two lines of a hint are separate
                // items, so they must also keep clear of each other.
                for (std::size_t j = i + 1; j < items.size(); ++j)
                    EXPECT_FALSE(overlaps(r, items[j].rect)) << items[i].name << " on " << items[j].name;
            }
        }
    }
}

// The hint's outcome in each language, at its longest: read whole on one line or two, large enough,
// on the screen and off the board, wherever the screen puts it.
TEST(GameScene, TheHintReadsWholeInEveryLanguageOnEveryScreen) {
    testing::Canvas canvas({1, 1});
    FontSet& fonts = canvas.painter().fonts();
    for (const char* language : {"english", "german", "japenese", "russian"}) {
        for (const Size screen : kTargetScreens) {
            SCOPED_TRACE(sizeName(screen) + " " + language);
            MatchFixture m({.screen = screen});
            m.settings.setString(preferences::kLanguage, language);
            m.engine.loadScene("game");
            m.step();
            // The second outcome is built in two steps, the inner text first: in English "loses in
            // 22" is put after the column to give "Column 4: loses in 22".
            for (const std::string& hint : {texts::tr("Column {}: too early to tell", {"4"}),
                                            texts::tr("Column {}: {}", {"4", texts::tr("loses in {}", {"22"})})}) {
                SCOPED_TRACE(hint);
                GameObject* text = m.object("hintText");
                // The label is made active and given its text before the step, which splits it
                // into the lines read below.
                text->setActive(true);
                text->getComponent<TextLabel>()->text = hint;
                m.step();
                const Rect board = boardOnScreen(m.engine.lastFrame());
                // Broken at a space, which goes, or after a full-width colon.
                std::string spaced;
                std::string joined;
                for (GameObject* line : text->children()) {
                    const std::string& part = line->getComponent<TextLabel>()->text;
                    if (part.empty()) continue;
                    // Both ways of rejoining the lines are built, because the lines themselves do
                    // not tell whether a space was dropped at the break.
                    spaced += (spaced.empty() ? "" : " ") + part;
                    joined += part;
                    const DrawCommand* c = textCommand(m.engine.lastFrame(), part);
                    ASSERT_NE(c, nullptr) << part;
                    const DrawnText t = drawn(*c, fonts);
                    EXPECT_EQ(t.shown, part) << "not cut";
                    EXPECT_GE(c->param, 12 * m.engine.density());
                    EXPECT_FALSE(overlaps(t.box, board));
                    EXPECT_TRUE(inside(t.box, {0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)}));
                }
                // A break at a space matches the first form, and a break after a full-width colon,
                // where there was no space, matches the second. A hint on one line matches both. A
                // lost or repeated character matches neither.
                EXPECT_TRUE(spaced == hint || joined == hint) << spaced;
            }
        }
    }
    texts::useLanguage("english");
}

TEST(GameScene, APressAtEitherEdgeOfTheBoardDropsIntoTheOuterColumn) {
    for (const Size screen : kScreens) {
        SCOPED_TRACE(sizeName(screen));
        MatchFixture m({.screen = screen});
        const Rect board = boardOnScreen(m.engine.lastFrame());
        const float y = board.centre().y;
        struct Tap {
            const char* where;
            float x;
            float column;
        };
        // Columns are one world unit apart, from x = 0 to x = 6, so the camera gives the centres
        // of the outer two. The other presses land half a pixel inside the frame, beyond those
        // centres, and must still count for the nearest column.
        const Tap taps[] = {
            {"the leftmost column's centre", m.camera().worldToScreen({0, 0, 0}).x, 0},
            {"the rightmost column's centre", m.camera().worldToScreen({6, 0, 0}).x, 6},
            {"just inside the frame's left edge", board.x + 0.5f, 0},
            {"just inside the frame's right edge", board.x + board.w - 0.5f, 6},
        };
        for (const Tap& t : taps) {
            SCOPED_TRACE(t.where);
            // A press counts only while the match waits for one, so each tap starts from that
            // state. The four taps leave two pieces in column 0 and two in column 6, too few for a
            // line of four to end the match midway.
            ASSERT_TRUE(m.aiming());
            // Counted before the press, so a press that does nothing is noticed and the piece of
            // the previous tap is not taken for the new one.
            const std::size_t before = m.landed().size();
            m.press({t.x, y});
            ASSERT_TRUE(m.settle());
            ASSERT_EQ(m.landed().size(), before + 1);
            EXPECT_EQ(m.landed().back()->position().x, t.column);
        }
    }
}

// The widest ten-character names, shortened with "…" where their room ends, the rest of the sentence
// kept; the labels' own texts stay whole for whatever reads them.
TEST(GameScene, AWideNameIsShortenedInTheTurnLabelAndTheGameOverHeading) {
    testing::Canvas canvas({1, 1});
    FontSet& fonts = canvas.painter().fonts();
    for (const Size screen : {Size{480, 800}, Size{800, 480}}) {
        SCOPED_TRACE(sizeName(screen));
        multiplePlayers::stringToEdit = "WWWWWWWWWW";
        // Both players get the same name, so the turn label reads the same whoever moves first.
        multiplePlayers::stringToEdit2 = "WWWWWWWWWW";
        MatchFixture m({.screen = screen});
        ASSERT_EQ(m.text("playersName"), "WWWWWWWWWW's turn");
        const Rect board = boardOnScreen(m.engine.lastFrame());
        // The command carries the whole text and its room, and shortening happens when it is
        // painted, so the full sentence is what to search for.
        const DrawCommand* turn = textCommand(m.engine.lastFrame(), "WWWWWWWWWW's turn");
        ASSERT_NE(turn, nullptr);
        const DrawnText turnShown = drawn(*turn, fonts);
        // The cut must fall within the name: losing the end of the sentence would hide whose turn
        // it is.
        EXPECT_TRUE(turnShown.shown.ends_with("'s turn")) << turnShown.shown;
        EXPECT_FALSE(overlaps(turnShown.box, board)) << turnShown.shown;
        EXPECT_GE(turnShown.box.x, 0);
        EXPECT_LE(turnShown.box.x + turnShown.box.w, static_cast<float>(screen.w));

        // The result is written and the prompt shown by hand, so no match has to be played to its
        // end. The step then draws the heading from this text.
        m.object("winningText")->getComponent<TextLabel>()->text = "WWWWWWWWWW Won!";
        m.object("gameOver_prompt")->setActive(true);
        m.step();
        const DrawCommand* heading = textCommand(m.engine.lastFrame(), "WWWWWWWWWW Won!");
        ASSERT_NE(heading, nullptr);
        const DrawnText headingShown = drawn(*heading, fonts);
        // At least one letter of the name has to survive ahead of the ellipsis.
        EXPECT_EQ(headingShown.shown.substr(0, 1), "W");
        EXPECT_TRUE(headingShown.shown.ends_with("… Won!")) << headingShown.shown;
        const Rect card = widgetRect(m, "gameOver_prompt");
        EXPECT_GE(headingShown.box.x, card.x);
        EXPECT_LE(headingShown.box.x + headingShown.box.w, card.x + card.w);
        // Staying within the card is not enough: the heading must also fit the width of its own
        // widget.
        EXPECT_LE(headingShown.box.w, widgetRect(m, "gameOver_heading").w);
    }
}

}  // namespace
}  // namespace vantoro::game_test
