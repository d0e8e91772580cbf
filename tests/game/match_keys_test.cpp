// The match from the keyboard, and the back key: what each key does on a player's turn, what it does
// not do under a prompt, and the prompt that asks before a match is left.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace vantoro::game_test {
namespace {

// A piece's horizontal position equals its zero-based column, so tests compare the result directly
// with a column number. The hovering piece is dereferenced unchecked, so call this only where one
// is expected to hover.
float hoverX(const MatchFixture& m) { return Peer::pointerPiece(m.controller())->position().x; }

// The column of the one piece landed since `before` pieces, or -1 when none landed.
int landedColumn(const MatchFixture& m, std::size_t before) {
    const auto pieces = m.landed();
    // Two or more new pieces also give -1. A key that drops twice therefore fails a case that
    // expects a column, and where -1 is expected the separate stone count catches it.
    if (pieces.size() != before + 1) return -1;
    // Relies on landed() listing the newest piece last.
    return static_cast<int>(pieces.back()->position().x);
}

TEST(MatchKeys, EachKeyMovesOrDropsThePieceOnlyWhereAPlayerMay) {
    enum class Up { Nothing, GameOver, Leave, ViewBoard };
    struct Case {
        const char* what;
        // Each digit is a zero-based column, the sides taking turns. "0101010" gives the first
        // side four stones in column 0 on the seventh move, which ends the match; "222222" fills
        // all six rows of column 2.
        const char* moves;  // played first
        Up prompt;
        std::vector<Key> keys;  // one a frame, the pointer resting over column 3
        float hover;            // where the piece hovers after, when no piece landed
        int dropped;            // the column of a piece the keys dropped, -1 none
    };
    // Digit keys count from one while the expected columns count from zero, so Digit1 lands in 0
    // and Digit7 in 6. The arrows start from the pointer's column 3: two steps right and Space
    // give 5, and four steps left stop at 0. A hover of 0 beside a dropped piece is filler.
    const std::vector<Case> cases = {
        {"right", "", Up::Nothing, {Key::Right}, 4, -1},
        {"left twice", "", Up::Nothing, {Key::Left, Key::Left}, 1, -1},
        {"left stops at the edge", "", Up::Nothing, {Key::Left, Key::Left, Key::Left, Key::Left}, 0, -1},
        {"right stops at the edge", "", Up::Nothing, {Key::Right, Key::Right, Key::Right, Key::Right}, 6, -1},
        {"down drops", "", Up::Nothing, {Key::Down}, 0, 3},
        {"enter drops", "", Up::Nothing, {Key::Enter}, 0, 3},
        {"space drops where the keys moved it", "", Up::Nothing, {Key::Right, Key::Right, Key::Space}, 0, 5},
        {"1 drops in the first column", "", Up::Nothing, {Key::Digit1}, 0, 0},
        {"7 drops in the last", "", Up::Nothing, {Key::Digit7}, 0, 6},
        {"a digit of a full column does nothing", "222222", Up::Nothing, {Key::Digit3}, 3, -1},
        {"under the game-over prompt", "0101010", Up::GameOver, {Key::Digit2, Key::Down, Key::Right}, 0, -1},
        {"with the board viewed after the end", "0101010", Up::ViewBoard, {Key::Digit2, Key::Enter}, 0, -1},
        {"under the leave prompt", "", Up::Leave, {Key::Digit2, Key::Down, Key::Right, Key::Undo}, 3, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        m.play(k.moves);
        // Pointing needs a frame to bring the piece over column 3; the arrow cases count their
        // steps from there.
        m.pointAt(3);
        m.step();
        if (k.prompt == Up::Leave) {
            m.back();
            m.step();
            ASSERT_TRUE(m.active("leave_match_prompt"));
        }
        if (k.prompt == Up::ViewBoard) m.click("view_board_btn");
        // Counted after the opening moves and the prompt are in place, so the later comparisons
        // measure the keys alone.
        const std::size_t before = m.landed().size();
        const int stones = m.stones();
        // A frame for each key makes a repeated key count as separate presses: two Lefts go from 3
        // to 2, then to 1.
        for (const Key key : k.keys) {
            m.key(key);
            m.step();
        }
        // A dropped piece falls over several frames, and landedColumn sees it only once it has
        // landed.
        m.step(60);
        EXPECT_EQ(landedColumn(m, before), k.dropped);
        // Catches a piece that landedColumn cannot report, such as one of two dropped together.
        if (k.dropped < 0) {
            EXPECT_EQ(m.stones(), stones);
        }
        // A finished match has no expected hover, so its rows are left out. The leave prompt's row
        // is compared: staying at 3 shows that Right was ignored there.
        if (k.dropped < 0 && k.prompt != Up::GameOver && k.prompt != Up::ViewBoard) {
            EXPECT_EQ(hoverX(m), k.hover);
        }
        // Checked for each row, so a key that opens or closes a prompt fails as well. Enter on the
        // viewed board, for instance, must not bring the result back.
        EXPECT_EQ(m.active("gameOver_prompt"), k.prompt == Up::GameOver);
        EXPECT_EQ(m.active("leave_match_prompt"), k.prompt == Up::Leave);
    }
}

TEST(MatchKeys, ThePointerTakesOverOnceItMovesAndTheHintKeyWaitsForItsTurn) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    m.pointAt(3);
    m.step();
    m.key(Key::Left);
    // Several frames with the pointer still over column 3: the piece must stay at 2 and not snap
    // back to the pointer.
    m.step(3);
    EXPECT_EQ(hoverX(m), 2) << "the keys' column holds while the pointer rests";
    // The new column comes from the pointer alone. If the key's step to the left were still added,
    // the piece would stand at 4.
    m.pointAt(5);
    m.step();
    EXPECT_EQ(hoverX(m), 5);

    m.back();
    m.step();
    m.key(Key::H);
    m.step();
    EXPECT_FALSE(m.active("hintText")) << "no hint under the leave prompt";
    m.back();
    m.step();
    EXPECT_FALSE(m.active("leave_match_prompt")) << "the back key again closes it";
    // The same key on the same position now works, which shows that the prompt alone held it back
    // before.
    m.key(Key::H);
    m.step();
    EXPECT_TRUE(m.active("hintText"));
}

TEST(LeavePrompt, TheBackKeyAsksAndLeaveGoesHomeWhileStayKeepsTheMatch) {
    struct Case {
        const char* answer;
        const char* scene;
    };
    for (const Case k : {Case{"leave_match_leave", "home"}, Case{"leave_match_stay", "game"}}) {
        SCOPED_TRACE(k.answer);
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        m.play("0");
        // Remembered before the prompt opens, to tell the running match from a new controller in a
        // scene of the same name.
        const std::uint64_t match = m.object("GameController")->serial();
        m.back();
        m.step();
        ASSERT_TRUE(m.active("leave_match_prompt"));
        EXPECT_TRUE(m.engine.lastFrame().containsText("Leave the match?"));
        // Over a column beside the prompt's controls, on its veil.
        m.pressColumn(0);
        // Enough frames for a drop to show, had the press reached the board behind the prompt.
        m.step(30);
        EXPECT_EQ(m.stones(), 1) << "no drops under the prompt";
        m.click(k.answer);
        m.step();
        EXPECT_EQ(m.engine.sceneName(), k.scene);
        // The view compares the characters; comparing two const char pointers would compare
        // addresses.
        if (std::string_view(k.scene) == "game") {
            EXPECT_EQ(m.object("GameController")->serial(), match) << "the same match goes on";
            EXPECT_FALSE(m.active("leave_match_prompt"));
            // A move after Stay shows that the board takes input again: one stone from the opening
            // move and this one make two.
            m.drop(4);
            EXPECT_EQ(m.stones(), 2);
        }
    }
}

// The highlight drawn around the choice the Enter key takes.
std::string highlighted(const MatchFixture& m) {
    const bool stay = m.active("leave_match_stay_focus");
    const bool leave = m.active("leave_match_leave_focus");
    // Equal flags mean that both rings show or neither does. Each gets its own word, so a failed
    // comparison says which.
    if (stay == leave) return stay ? "both" : "none";
    return stay ? "stay" : "leave";
}

TEST(LeavePrompt, EnterTakesTheHighlightedChoiceWhichStartsOnStay) {
    struct Case {
        const char* what;
        std::vector<Key> keys;  // one a frame, after the prompt opened
        const char* highlight;  // before Enter
        const char* scene;      // after Enter
    };
    // Right stops at the last choice while Tab goes round, so pressing twice ends on Leave with
    // Right but back on Stay with Tab.
    const std::vector<Case> cases = {
        {"at once", {}, "stay", "game"},
        {"right", {Key::Right}, "leave", "home"},
        {"right, then left", {Key::Right, Key::Left}, "stay", "game"},
        {"right twice stays on leave", {Key::Right, Key::Right}, "leave", "home"},
        {"tab", {Key::Tab}, "leave", "home"},
        {"tab twice", {Key::Tab, Key::Tab}, "stay", "game"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        m.play("0");
        m.back();
        m.step();
        ASSERT_TRUE(m.active("leave_match_prompt"));
        for (const Key key : k.keys) {
            m.key(key);
            m.step();
        }
        EXPECT_EQ(highlighted(m), k.highlight);
        // The ring must reach past the choice on all four sides. The comparisons are strict, so a
        // ring of exactly the same size, hidden behind its button, fails.
        const Rect ring =
            m.object(std::string("leave_match_") + k.highlight + "_focus")->getComponent<Widget>()->screenRect();
        const Rect choice = m.object(std::string("leave_match_") + k.highlight)->getComponent<Widget>()->screenRect();
        EXPECT_TRUE(ring.x < choice.x && ring.y < choice.y && ring.x + ring.w > choice.x + choice.w &&
                    ring.y + ring.h > choice.y + choice.h)
            << "the highlight shows around its choice";
        m.key(Key::Enter);
        m.step();
        EXPECT_EQ(m.engine.sceneName(), k.scene);
        if (std::string_view(k.scene) == "game") {
            EXPECT_FALSE(m.active("leave_match_prompt"));
            EXPECT_EQ(m.stones(), 1) << "the Enter that closed the prompt drops nothing";
            // A drop started by that Enter might not count as a stone at once, so the count is
            // taken again later.
            m.step(30);
            EXPECT_EQ(m.stones(), 1);
        }
    }
}

TEST(LeavePrompt, OpenedAgainTheHighlightIsBackOnStay) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    m.back();
    m.step();
    m.key(Key::Right);
    m.step();
    // The highlight has to leave Stay first, or finding it there after reopening would prove
    // nothing.
    ASSERT_EQ(highlighted(m), "leave");
    m.back();
    m.step();
    ASSERT_FALSE(m.active("leave_match_prompt"));
    m.back();
    m.step();
    EXPECT_EQ(highlighted(m), "stay");
}

TEST(LeavePrompt, UnderAnotherPromptItsKeysWait) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    m.back();
    m.step();
    ASSERT_TRUE(m.active("leave_match_prompt"));
    // Shown directly on top of the open leave prompt, so both are active at the same time.
    m.object("VideoAddCongoPrompt")->setActive(true);
    // The order matters: if both keys leaked through, Right would choose Leave and Enter would
    // then load the home scene.
    for (const Key key : {Key::Right, Key::Enter}) {
        m.key(key);
        m.step();
    }
    EXPECT_EQ(m.engine.sceneName(), "game");
    EXPECT_TRUE(m.active("leave_match_prompt"));
    EXPECT_EQ(highlighted(m), "stay");
    m.object("VideoAddCongoPrompt")->setActive(false);
    m.key(Key::Enter);
    m.step();
    EXPECT_FALSE(m.active("leave_match_prompt")) << "its Enter takes Stay once the prompt over it has gone";
    EXPECT_EQ(m.engine.sceneName(), "game");
}

TEST(LeavePrompt, APieceInTheAirLandsAndTheResultsBackKeyGoesHome) {
    {
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        // The piece is still falling when the back key comes, so the prompt opens in the middle of
        // a drop.
        m.pressColumn(2);
        ASSERT_TRUE(GameController::isDropping);
        m.back();
        m.step();
        ASSERT_TRUE(m.active("leave_match_prompt"));
        m.step(60);
        EXPECT_FALSE(GameController::isDropping);
        EXPECT_EQ(m.landed().size(), 1u) << "the falling piece finishes";
    }
    {
        // With the result showing, the back key leaves at once without asking, and the finished
        // state, which is static, is cleared on the way.
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        m.play("0101010");
        ASSERT_TRUE(m.active("gameOver_prompt"));
        m.back();
        m.step();
        EXPECT_EQ(m.engine.sceneName(), "home");
        EXPECT_FALSE(GameController::gameComplete);
    }
    {
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        m.play("0101010");
        m.click("view_board_btn");
        m.back();
        m.step();
        EXPECT_TRUE(m.active("gameOver_prompt")) << "from the board seen after the end, back to the result";
        EXPECT_EQ(m.engine.sceneName(), "game");
    }
}

TEST(LeavePrompt, TheClaimPromptKeepsTheBackKey) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    m.object("VideoAddCongoPrompt")->setActive(true);
    // On an empty board this key would drop into the first column, so a count of zero means that
    // it was ignored.
    m.key(Key::Digit1);
    m.step(30);
    EXPECT_EQ(m.stones(), 0) << "no keys under the claim prompt";
    m.back();
    m.step();
    EXPECT_FALSE(m.active("leave_match_prompt")) << "the back key belongs to the claim prompt";
    EXPECT_FALSE(m.active("VideoAddCongoPrompt")) << "which it closes";
}

}  // namespace
}  // namespace vantoro::game_test
