// Taking moves back in the real match, by the button and by Ctrl+Z: between two players, against the
// device, after the end, at the empty board and while a piece falls.
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace vantoro::game_test {
namespace {

// Drives whole matches through MatchFixture and checks the state an undo leaves behind. The table
// test plays a row's moves, may then stop with a piece in the air, undoes once through undo() and
// compares the stones, the pieces and the side to move. The second test takes one match past its
// end, back into play and to an end again, watching the record and the score.
enum class Via { Button, Key };

// Only the key path steps a frame here. Rows without a before step count the stones as soon as
// this returns, so the undo must have taken effect by then.
void undo(MatchFixture& m, Via via) {
    if (via == Via::Button) {
        m.click("undo_btn");
    } else {
        m.key(Key::Undo);
        m.step();
    }
}

TEST(Undo, TakesBackTheRightMovesAndLeavesTheRightSideToMove) {
    struct Case {
        const char* what;
        bool singlePlayer;
        const char* firstMove;
        const char* moves;                          // played to their ends first, 0-based columns
        std::function<void(MatchFixture&)> before;  // then this, if set
        Via via;
        int stonesAfter;
        bool endedBefore = false;
    };
    auto pressAndFall = [](MatchFixture& m) {
        m.pressColumn(5);
        ASSERT_TRUE(GameController::isDropping);
    };
    // Stops between the player's move and the device's reply, so the undo has the player's move
    // alone to take back.
    auto deviceHovering = [](MatchFixture& m) {
        m.pressColumn(2);
        ASSERT_TRUE(
            m.stepUntil([&] { return !Peer::blueToMove(m.controller()) && Peer::pointerPiece(m.controller()); }));
        ASSERT_FALSE(GameController::isDropping) << "its piece over the board, not yet falling";
    };
    // One undo removes one stone between two players (0123 leaves 3) but a move and its reply
    // against the device (00 makes 4 stones and leaves 2). A falling piece is not taken back: the
    // stone in column 0 and the piece dropped in column 5 both stay, giving 2. The device's
    // opening stone stays as well, since the player has not moved yet.
    const std::vector<Case> cases = {
        {"two players mid-match", false, "", "0123", nullptr, Via::Button, 3},
        {"two players, by the key", false, "", "012", nullptr, Via::Key, 2},
        {"two players after a win", false, "", "0101010", nullptr, Via::Key, 6, true},
        {"two players at the empty board", false, "", "", nullptr, Via::Key, 0},
        {"while a piece falls", false, "", "0", pressAndFall, Via::Key, 2},
        {"against the device: its reply and the move", true, "player", "0", nullptr, Via::Button, 0},
        {"against the device, twice over", true, "player", "00", nullptr, Via::Key, 2},
        {"against the device, its piece still to fall", true, "player", "", deviceHovering, Via::Key, 0},
        {"against the device, only its opening move", true, "device", "", nullptr, Via::Key, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MatchFixture m({.singlePlayer = k.singlePlayer, .firstMove = k.firstMove});
        ASSERT_TRUE(m.settle());
        // A stone already on the board after settling is the device's opening move, so the first
        // side was not blue.
        const bool firstBlue = m.stones() == 0 ? Peer::blueToMove(m.controller()) : false;
        m.play(k.moves);
        EXPECT_EQ(GameController::gameComplete, k.endedBefore);
        if (k.before) k.before(m);
        undo(m, k.via);
        if (k.before) {
            ASSERT_TRUE(m.settle());
        }
        EXPECT_EQ(m.stones(), k.stonesAfter);
        EXPECT_TRUE(boardAgrees(m));
        EXPECT_FALSE(GameController::gameComplete);
        m.step(2);
        ASSERT_TRUE(m.aiming()) << "a side aims again";
        const bool blueToMove = Peer::blueToMove(m.controller());
        // Sides alternate, so an even count puts the first side on turn; the 3 stones left of 0123
        // put the other side on turn.
        EXPECT_EQ(blueToMove, k.stonesAfter % 2 == 0 ? firstBlue : !firstBlue);
        if (k.singlePlayer) {
            EXPECT_TRUE(blueToMove) << "the player moves again";
        }
        EXPECT_EQ(m.countPieces(), k.stonesAfter + 1) << "the landed pieces and one hovering";
        EXPECT_EQ(Peer::pointerPiece(m.controller())->name(), blueToMove ? "pieceBlue" : "pieceRed");
    }
}

TEST(Undo, AfterTheEndTheMatchGoesOnAndEndsAgainWithoutCountingTwice) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    m.play("0101010");
    ASSERT_TRUE(GameController::gameComplete);
    EXPECT_EQ(m.ringed().size(), 4u);
    EXPECT_EQ(m.playedOnRecord(), 1);
    const std::string score = m.text("scoreLabel");

    m.key(Key::Undo);
    m.step();
    EXPECT_FALSE(m.active("gameOver_prompt"));
    EXPECT_FALSE(m.active("winningText"));
    EXPECT_TRUE(m.active("reset_btn"));
    EXPECT_TRUE(m.active("main_btn"));
    EXPECT_TRUE(m.active("playersName"));
    EXPECT_TRUE(m.ringed().empty());
    ASSERT_TRUE(m.settle());
    EXPECT_EQ(m.text("playersName"), Peer::blueToMove(m.controller()) ? "player2's turn" : "player1's turn");

    // Another way to the end: no win in column 0 this time, then the same win.
    m.play("2");
    // The second side's stone lands on the first side's three in column 0 and blocks the four. The
    // two undos below remove it and the stone in column 2, so the first side is on turn again and
    // can win there.
    m.play("0");
    ASSERT_FALSE(GameController::gameComplete);
    m.key(Key::Undo);
    m.step();
    m.key(Key::Undo);
    m.step();
    ASSERT_TRUE(m.settle());
    m.play("0");
    ASSERT_TRUE(GameController::gameComplete);
    EXPECT_EQ(m.playedOnRecord(), 1) << "one match, counted once";
    EXPECT_EQ(m.text("scoreLabel"), score) << "nor twice in the running score";

    m.click("reset_btn_gameover");
    m.step();
    ASSERT_TRUE(m.settle());
    m.play("0101010");
    EXPECT_EQ(m.playedOnRecord(), 2) << "a fresh match counts";
}

}  // namespace
}  // namespace vantoro::game_test
