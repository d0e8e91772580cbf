// A match played on the headless engine through the pointer: set-up, turns, the device's moves, the
// fall, presses that must do nothing, and the end of the match.
#include <cmath>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "game/multiple_players.h"
#include "match_fixture.h"

namespace vantoro::game_test {
namespace {

// The first seed from `from` on whose match the given side moves first.
std::uint64_t seedWhereFirst(bool blue, bool singlePlayer, std::uint64_t from = 1) {
    // There is no upper bound: the loop ends only when a seed fits. The seed is good only for a
    // match built with the same singlePlayer value, since that is how it was tried here.
    for (std::uint64_t seed = from;; ++seed) {
        MatchFixture m({.singlePlayer = singlePlayer, .seed = seed});
        if (Peer::blueToMove(m.controller()) == blue) return seed;
    }
}

// A root piece that is neither the pointer piece nor landed: the one falling.
GameObject* fallingPiece(const MatchFixture& m) {
    // May be null, and then the comparison below excludes nothing. Landed pieces drop out because
    // they have "Field" as parent.
    const GameObject* pointer = Peer::pointerPiece(m.controller());
    for (GameObject* o : m.engine.liveObjects())
        if ((o->name() == "pieceBlue" || o->name() == "pieceRed") && !o->parent() && o != pointer &&
            o->activeInHierarchy())
            return o;
    return nullptr;
}

TEST(MatchFlow, SetUpBuildsTheBoardCentresTheCameraAndPreparesTheLabels) {
    MatchFixture m;
    const GameController& c = m.controller();
    ASSERT_NE(Peer::field(c), nullptr);
    EXPECT_EQ(Peer::field(c)->name(), "Field");
    ASSERT_EQ(Peer::field(c)->children().size(), 42u);
    // Column 6 and row 5 are the last of 7 and 6. Rows grow downwards, hence y = -5, and z = 1
    // puts the cells behind the pieces at z = 0, seen from the camera at z = -10.
    const GameObject& lastCell = *Peer::field(c)->children().back();
    EXPECT_EQ(lastCell.position(), (Vec3{6, -5, 1}));
    EXPECT_EQ(m.camera().gameObject().position(), (Vec3{3, -2.5f, -10}));
    EXPECT_EQ(m.object("winningText")->position(), (Vec3{0, 0.35f, -1}));
    EXPECT_FALSE(m.active("gameOver_prompt"));
    EXPECT_FALSE(m.active("winningText"));
    EXPECT_FALSE(m.active("btnPlayAgain"));
    EXPECT_FALSE(m.active("mainBtn"));
    EXPECT_TRUE(m.active("reset_btn"));
    EXPECT_TRUE(m.active("main_btn"));
    EXPECT_TRUE(m.landed().empty());
    // Blue carries the second name and red the first, so the "won" text belongs to blue. The two
    // texts differ in the case of "Won" and are compared exactly.
    EXPECT_EQ(c.playerWonText, "player2 Won!");
    EXPECT_EQ(c.playerLoseText, "player1 won!");
    // The seed decides who starts, so the expected label follows the drawn side instead of
    // assuming one.
    EXPECT_EQ(m.text("playersName"), Peer::blueToMove(c) ? "player2's turn" : "player1's turn");
    EXPECT_EQ(m.countPieces(), 1) << "one pointer piece over the board";
}

TEST(MatchFlow, WithoutItsPromptTheMatchDoesNotRun) {
    // The configure hook runs before the first frame, so the prompt is already inactive when the
    // controller sets itself up.
    MatchFixture m({.configure = [](GameController& c) { c.engine().find("gameOver_prompt")->setActive(false); }});
    m.pressColumn(3);
    m.step(30);
    EXPECT_EQ(m.countPieces(), 0);
    // No board was built at all, so the press had nothing to act on.
    EXPECT_EQ(Peer::field(m.controller()), nullptr);
}

TEST(MatchFlow, PiecesToWinAreLoweredToTheLongerSideOfTheBoard) {
    struct Case {
        int rows, columns, asked, kept;
    };
    // The kept value is the smaller of the number asked for and the longer side: 9 on 6x7 becomes
    // 7, 10 on 8x5 becomes 8, while 7 and 4 fit and stay.
    for (const Case k : {Case{6, 7, 9, 7}, Case{6, 7, 7, 7}, Case{6, 7, 4, 4}, Case{8, 5, 10, 8}}) {
        MatchFixture m({.configure = [&](GameController& c) {
            c.numRows = k.rows;
            c.numColumns = k.columns;
            c.numPiecesToWin = k.asked;
        }});
        EXPECT_EQ(m.controller().numPiecesToWin, k.kept) << k.rows << "x" << k.columns << " asked " << k.asked;
    }
}

TEST(MatchFlow, TheFirstSideIsDrawnFairly) {
    int blueFirst = 0;
    constexpr int kMatches = 200;
    // An even draw gives a mean of 100 and a deviation of sqrt(200 / 4), about 7.07, so four of
    // them are about 28 either side. The seeds are fixed, so the count is the same on every run.
    for (std::uint64_t seed = 1; seed <= kMatches; ++seed) {
        MatchFixture m({.seed = seed});
        if (Peer::blueToMove(m.controller())) ++blueFirst;
    }
    // Four standard deviations either side of an even draw.
    EXPECT_GT(blueFirst, 72);
    EXPECT_LT(blueFirst, 128);
}

TEST(MatchFlow, TheDeviceMovesInTwoFramesIntoAnOpenColumn) {
    // The seed must be sought in single-player mode too, so that the device is the side to start.
    // The fixture's own first frame is the first of the two: it leaves the piece aimed but not yet
    // falling.
    MatchFixture m({.singlePlayer = true, .seed = seedWhereFirst(false, true)});
    const GameController& c = m.controller();
    EXPECT_EQ(m.text("playersName"), "CPU's turn");
    GameObject* aim = Peer::pointerPiece(c);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->name(), "pieceRed");
    // Kept as a value, since the aiming piece may not outlive the drop.
    const float column = aim->position().x;
    EXPECT_EQ(column, std::round(column));
    EXPECT_EQ(aim->position().y, 1);
    EXPECT_FALSE(GameController::isDropping);

    m.step();
    EXPECT_TRUE(GameController::isDropping);
    ASSERT_NE(fallingPiece(m), nullptr);
    EXPECT_EQ(fallingPiece(m)->position().x, column);

    // In a single-player match settle() does not stop at the device's turn, so it returns here
    // when blue is aiming.
    ASSERT_TRUE(m.settle());
    ASSERT_EQ(m.landed().size(), 1u);
    EXPECT_EQ(m.landed()[0]->position(), (Vec3{column, -5, 0}));
    EXPECT_EQ(m.text("playersName"), "Your's turn");
    EXPECT_EQ(Peer::pointerPiece(c)->name(), "pieceBlue");
}

TEST(MatchFlow, TheTurnPassesInTheFrameTheCheckEndsAndTheNextPieceFollows) {
    MatchFixture m;
    const GameController& c = m.controller();
    const bool first = Peer::blueToMove(c);
    m.pressColumn(3);
    // Stops at the first frame of the check, so the loop below sees it from its start; the limit
    // of 60 keeps a check that never ends from hanging the test.
    ASSERT_TRUE(m.stepUntil([&] { return Peer::checking(c); }));
    for (int i = 0; i < 60 && Peer::checking(c); ++i) {
        EXPECT_EQ(Peer::blueToMove(c), first);
        EXPECT_EQ(Peer::pointerPiece(c), nullptr);
        m.step();
    }
    EXPECT_NE(Peer::blueToMove(c), first) << "the turn passes in the frame the check ends";
    EXPECT_FALSE(GameController::isDropping);
    EXPECT_EQ(Peer::pointerPiece(c), nullptr);
    // The turn and the new pointer piece come in separate frames, so code that reads the pointer
    // piece right after a turn change must expect null.
    m.step();
    ASSERT_NE(Peer::pointerPiece(c), nullptr);
    EXPECT_EQ(Peer::pointerPiece(c)->name(), first ? "pieceRed" : "pieceBlue");
}

TEST(MatchFlow, ThePointerChoosesTheColumnHalfwayToEven) {
    struct Case {
        float x;
        float column;
    };
    // Rounding is half to even: 2.5 goes to 2 and 3.5 to 4, where rounding halves up would give 3
    // for the first. Positions beyond the board are clamped, -3 to column 0 and 9 to column 6;
    // both are still on screen, as the view is about 13.3 units wide around x = 3.
    for (const Case k : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.49f, 0}, Case{5.51f, 6}, Case{-3, 0}, Case{9, 6}}) {
        SCOPED_TRACE(k.x);
        MatchFixture m;
        m.pressColumn(k.x);
        ASSERT_TRUE(m.settle());
        ASSERT_EQ(m.landed().size(), 1u);
        EXPECT_EQ(m.landed()[0]->position(), (Vec3{k.column, -5, 0}));
    }
}

TEST(MatchFlow, APressOnAFullColumnDoesNothing) {
    MatchFixture m;
    // The sides alternate, so six pieces fill the column without four of one colour in a row and
    // the match goes on.
    for (int i = 0; i < 6; ++i) m.drop(3);
    ASSERT_EQ(m.landed().size(), 6u);
    const GameController& c = m.controller();
    const bool side = Peer::blueToMove(c);
    GameObject* aim = Peer::pointerPiece(c);

    m.pressColumn(3);
    EXPECT_FALSE(GameController::isDropping);
    m.step(10);
    EXPECT_EQ(m.landed().size(), 6u);
    EXPECT_EQ(Peer::blueToMove(c), side);
    // The same object, not just one like it: a refused press must not replace the pointer piece.
    EXPECT_EQ(Peer::pointerPiece(c), aim);
    EXPECT_TRUE(aim->getComponent<SpriteRenderer>()->enabled()) << "the pointer piece stays in view";
    // Six landed pieces and the pointer piece.
    EXPECT_EQ(m.countPieces(), 7);

    // A legal move afterwards shows that the refused press cost the side neither its turn nor its
    // piece.
    m.drop(2);
    ASSERT_EQ(m.landed().size(), 7u);
    EXPECT_EQ(m.landed().back()->name(), side ? "pieceBlue" : "pieceRed");
    EXPECT_EQ(m.landed().back()->position(), (Vec3{2, -5, 0}));
}

TEST(MatchFlow, PressesWhileAPieceFallsOrTheCheckRunsAreIgnored) {
    MatchFixture m;
    const GameController& c = m.controller();
    const bool first = Peer::blueToMove(c);
    m.pressColumn(0);
    bool pressedWhileFalling = false;
    bool pressedWhileChecking = false;
    // Each pass takes two frames, one here and one inside pressColumn, and the loop ends once a
    // side is aiming again.
    for (int i = 0; i < 100 && !m.aiming(); ++i) {
        pressedWhileFalling |= GameController::isDropping && !Peer::checking(c);
        pressedWhileChecking |= Peer::checking(c);
        m.step();
        m.pressColumn(5);
    }
    // Without these two the test could pass though the loop had never met a fall or a check.
    ASSERT_TRUE(pressedWhileFalling);
    ASSERT_TRUE(pressedWhileChecking);
    ASSERT_EQ(m.landed().size(), 1u);
    EXPECT_EQ(m.landed()[0]->position().x, 0);
    EXPECT_NE(Peer::blueToMove(c), first);
}

TEST(MatchFlow, APieceFallsFasterTheHigherItLands) {
    struct Case {
        int alreadyInColumn;
        double seconds;  // 1 / (dropTime * (numRows - row))
    };
    // Row 5 is the bottom. An empty column gives 1 / (4 * 1) = 0.25 s; two pieces put the landing
    // at row 3, 1 / (4 * 3); five put it at row 0, 1 / (4 * 6).
    for (const Case k : {Case{0, 0.25}, Case{2, 1.0 / 12}, Case{5, 1.0 / 24}}) {
        SCOPED_TRACE(k.alreadyInColumn);
        MatchFixture m;
        for (int i = 0; i < k.alreadyInColumn; ++i) m.drop(4);
        const auto endY = static_cast<float>(-(5 - k.alreadyInColumn));
        m.pressColumn(4);
        // The frame run by pressColumn counts as the first.
        int frames = 1;
        GameObject* g = fallingPiece(m);
        ASSERT_NE(g, nullptr);
        // Comparing floats exactly works because the last step sets the piece on its end position;
        // the limit ends the loop if it does not.
        while (g->position().y != endY && frames < 60) {
            m.step();
            ++frames;
        }
        EXPECT_EQ(g->position(), (Vec3{4, endY, 0}));
        // Whole frames: the last step lands it exactly, no later than one frame after the exact time.
        EXPECT_GE(frames * MatchFixture::kFrame, k.seconds - 1e-6);
        // 0.25 s is 15 whole frames, while 1/24 s is 2.5 frames and therefore takes 3.
        EXPECT_LT(frames * MatchFixture::kFrame, k.seconds + MatchFixture::kFrame);
        EXPECT_EQ(g->parent(), nullptr) << "it joins the field in the frame after it arrives";
        m.step();
        EXPECT_EQ(g->parent(), Peer::field(m.controller()));
    }
}

TEST(MatchFlow, ALineEndsTheMatchOnceWithTheEndTextAndThePrompt) {
    ASSERT_EQ(AdEngine::_instance, nullptr) << "the interstitial request is skipped without an ad engine";
    MatchFixture m;
    const GameController& c = m.controller();
    // The side that starts gets column 0 in each round and so also makes the seventh move, the
    // fourth of its colour in that column.
    const bool winnerIsBlue = Peer::blueToMove(c);
    for (int i = 0; i < 3; ++i) {
        m.drop(0);
        m.drop(1);
    }
    // Not drop(), which would run on to the end of the match and skip the frames looked at here.
    m.pressColumn(0);
    ASSERT_TRUE(m.stepUntil([&] { return Peer::checking(c); }));
    ASSERT_TRUE(m.stepUntil([&] { return !Peer::checking(c); }));
    EXPECT_FALSE(GameController::gameComplete);
    EXPECT_TRUE(m.active("reset_btn"));
    // The check ends in one frame and the match is completed in the next, just as a turn's new
    // piece follows one frame later.
    m.step();

    const std::string endText = winnerIsBlue ? "player2 Won!" : "player1 won!";
    EXPECT_TRUE(GameController::gameComplete);
    EXPECT_TRUE(m.active("winningText"));
    EXPECT_EQ(m.text("winningText"), endText);
    EXPECT_TRUE(m.active("gameOver_prompt"));
    EXPECT_FALSE(m.active("reset_btn"));
    EXPECT_FALSE(m.active("main_btn"));
    EXPECT_FALSE(m.active("playersName"));
    EXPECT_EQ(Peer::pointerPiece(c), nullptr);
    m.step();
    EXPECT_TRUE(m.engine.lastFrame().containsText(endText)) << "the prompt's heading reads the end text";

    // Nothing runs the sequence again, and the board takes no more pieces.
    m.object("gameOver_prompt")->setActive(false);
    // With the prompt hidden by hand, a second run of the end sequence would show by bringing it
    // back.
    const int pieces = m.countPieces();
    for (int i = 0; i < 10; ++i) {
        m.pressColumn(static_cast<float>(i % 7));
        m.step(3);
    }
    EXPECT_FALSE(m.active("gameOver_prompt"));
    EXPECT_EQ(m.countPieces(), pieces);
    EXPECT_EQ(Peer::pointerPiece(c), nullptr);
    EXPECT_TRUE(GameController::gameComplete);
}

TEST(MatchFlow, TurnLabelsNameTheSideToMove) {
    // Set before the match is built, because the label is already read after its first frame. The
    // first name is red's and the second blue's; an empty name leaves only the suffix.
    multiplePlayers::stringToEdit = "";
    multiplePlayers::stringToEdit2 = "Mia";
    MatchFixture m({.seed = seedWhereFirst(false, false)});
    EXPECT_EQ(m.text("playersName"), "'s turn");
    m.drop(0);
    EXPECT_EQ(m.text("playersName"), "Mia's turn");
}

TEST(MatchFlow, ASinglePlayerMatchRunsToItsEnd) {
    MatchFixture m({.singlePlayer = true, .seed = 7});
    // One drop plays blue's move and the device's reply, as settle() waits for blue to aim again.
    // Each piece fills one of the 42 cells, so the limit is more than a full board needs.
    for (int move = 0; move < 42 && !GameController::gameComplete; ++move) {
        const auto open = m.controller().GetPossibleMoves();
        ASSERT_FALSE(open.empty());
        m.drop(static_cast<float>(open.front()));
    }
    ASSERT_TRUE(GameController::gameComplete);
    const std::string end = m.text("winningText");
    // The outcome follows from the seed and the device's choices, so any of the three endings is
    // accepted.
    EXPECT_TRUE(end == "You won!" || end == "You Lose!" || end == "Draw!") << end;
    EXPECT_TRUE(m.active("gameOver_prompt"));
}

}  // namespace
}  // namespace vantoro::game_test
