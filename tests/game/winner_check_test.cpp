// The winner check on boards put in place by hand, with the real piece templates and their colliders,
// and the end texts it leaves for the game-over sequence.
#include <gtest/gtest.h>

#include "game/multiple_players.h"
#include "match_fixture.h"

namespace vantoro::game_test {
namespace {

// One board with the settings and player names it is checked under. Cases are filled in by
// position, so a case that sets a later field has to spell out the ones before it: switching
// diagonals off means writing singlePlayer and piecesToWin too, even at their defaults.
struct Board {
    const char* name;
    std::vector<std::string> rows;  // top row first; 'B' Blue, 'R' Red, '.' empty
    // Picks the side whose lines the check looks for: true for Blue, false for Red.
    bool blueMoved;
    const char* endText;  // null: the match goes on
    bool singlePlayer = false;
    int piecesToWin = 4;
    bool diagonals = true;
    const char* firstName = "player1";
    const char* secondName = "player2";
};

// A drawing needs six rows of seven characters, since the indexes are not checked, and a character
// other than '.' or 'B' becomes a Red piece. The row index goes over unflipped, and place() takes
// the column before the row.
void putBoard(MatchFixture& m, const Board& b) {
    GameController& c = m.controller();
    Peer::removePointerPiece(c);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 7; ++column) {
            const char cell = b.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (cell != '.') Peer::place(c, column, row, cell == 'B' ? Piece::Blue : Piece::Red);
        }
    Peer::setBlueToMove(c, b.blueMoved);
}

TEST(WinnerCheck, FindsExactlyTheLinesOfTheMoverAndSetsTheEndText) {
    const std::vector<std::string> empty(6, ".......");
    // The expected text depends on the mover as well as on the mode. Red's line gives firstName
    // and "won!", Blue's gives secondName and "Won!" with a capital; in single player Blue's line
    // reads "You won!" and Red's "You Lose!". The comparison is exact, so the differing capitals
    // matter.
    const Board boards[] = {
        {"row", {".......", ".......", ".......", ".......", "..RRR..", ".BBBB.."}, true, "player2 Won!"},
        {"column", {".......", ".......", "......R", "......R", "B.....R", "BB....R"}, false, "You Lose!", true},
        {"diagonal rising to the right",
         {".......", ".......", "...B...", "..BR...", ".BRR...", "BRRB..."},
         true,
         "You won!",
         true},
        {"diagonal rising to the left",
         {".......", ".......", "R......", "BR.....", "BBR....", "BBBR..."},
         false,
         "player1 won!"},
        {"diagonal with diagonals switched off",
         {".......", ".......", "...B...", "..BR...", ".BRR...", "BRRB..."},
         true,
         nullptr,
         true,
         4,
         false},
        {"a row still counts with diagonals switched off",
         {".......", ".......", ".......", ".......", ".......", "RRRR..."},
         false,
         "player1 won!",
         false,
         4,
         false},
        {"line of five", {".......", ".......", ".......", ".......", ".......", "BBBBB.."}, true, "player2 Won!"},
        {"along the top edge into the corner",
         {"...RRRR", "...BBBR", "...RRBB", "...BBRR", "...RRBB", "...BBRR"},
         false,
         "player1 won!"},
        {"down the left edge",
         {"B......", "B......", "B......", "B......", "R......", "R......"},
         true,
         "player2 Won!"},
        {"broken by a gap", {".......", ".......", ".......", ".......", ".......", "BBB.B.."}, true, nullptr},
        {"broken by the other side", {".......", ".......", "R......", "B......", "B......", "BRBBB.."}, true, nullptr},
        {"the other side's line is not the mover's",
         {".......", ".......", ".......", ".......", ".......", "RRRRBB."},
         true,
         nullptr},
        {"four are not enough when five are needed",
         {".......", ".......", ".......", ".......", ".......", "BBBB..."},
         true,
         nullptr,
         false,
         5},
        {"one piece wins when one is enough",
         {".......", ".......", ".......", ".......", ".......", "...R..."},
         false,
         "player1 won!",
         false,
         1},
        {"a full board without a line is a draw",
         {"BRBRBRB", "BRBRBRB", "RBRBRBR", "RBRBRBR", "BRBRBRB", "BRBRBRB"},
         true,
         "Draw!"},
        {"a line on the last cell is a win, not a draw",
         {"RBBBBRB", "BRBRBRB", "RBRBRBR", "RBRBRBR", "BRBRBRB", "BRBRBRB"},
         true,
         "player2 Won!"},
        {"empty names",
         {".......", ".......", ".......", ".......", ".......", "BBBB..."},
         true,
         " Won!",
         false,
         4,
         true,
         "",
         ""},
        {"names in other scripts",
         {".......", ".......", ".......", ".......", ".......", "RRRR..."},
         false,
         "Zoë won!",
         false,
         4,
         true,
         "Zoë",
         "ユキ"},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.name);
        // The names live outside the match, so each case writes both, defaults included; otherwise
        // the names of an earlier case would carry over into this one.
        multiplePlayers::stringToEdit = b.firstName;
        multiplePlayers::stringToEdit2 = b.secondName;
        MatchFixture m(
            {.singlePlayer = b.singlePlayer, .seed = 1, .screen = {800, 480}, .configure = [&](GameController& c) {
                 c.numPiecesToWin = b.piecesToWin;
                 c.allowDiagonally = b.diagonals;
             }});
        putBoard(m, b);
        GameController& c = m.controller();
        c.startTask(c.Won(), "Won");
        // The flag has to be up before a single frame has run, or the loop below would end at once
        // and the texts would be read too early.
        ASSERT_TRUE(Peer::checking(c));
        // At most one frame per piece and per column and one at the end.
        int frames = 0;
        // With 42 cells, 7 columns and the end, a check takes 50 frames at most; 60 leaves room
        // and still stops one that never finishes.
        while (Peer::checking(c) && frames < 60) {
            m.step();
            ++frames;
        }
        ASSERT_FALSE(Peer::checking(c));
        // The check has one wait left when its flag drops, so one more frame runs before its
        // results are read.
        m.step();

        if (b.endText) {
            EXPECT_TRUE(GameController::gameComplete);
            EXPECT_EQ(m.text("winningText"), b.endText);
            EXPECT_TRUE(m.active("winningText"));
            EXPECT_FALSE(m.active("playersName"));
            EXPECT_TRUE(m.active("gameOver_prompt"));
        } else {
            // gameComplete is static and shared by all matches. A drawn-out match that follows a
            // won one, such as the diagonal case with diagonals switched off, therefore also shows
            // that the earlier true was cleared.
            EXPECT_FALSE(GameController::gameComplete);
            EXPECT_FALSE(m.active("winningText"));
            EXPECT_TRUE(m.active("playersName"));
            EXPECT_FALSE(m.active("gameOver_prompt"));
        }
    }
}

// The check waits a frame after each of the mover's pieces that starts no line, after each column and at the
// end; the turn passes only once it is over.
TEST(WinnerCheck, SpreadsOverOneFramePerMoverPiecePerColumnAndOneAtTheEnd) {
    MatchFixture m;
    // Blue's three pieces have a gap and make no line, so each costs its frame. The two Red pieces
    // must cost none: counting them would give 12 frames instead of 10. putBoard reads just the
    // rows and the mover, so the name stays empty and the end text null.
    putBoard(m, {"", {".......", ".......", ".......", ".......", "R......", "BB.B..R"}, true, nullptr});
    GameController& c = m.controller();
    c.startTask(c.Won(), "Won");
    int frames = 0;
    // The limit turns a check that never ends into a wrong count of 60 rather than a hang.
    for (; frames < 60 && Peer::checking(c); ++frames) m.step();
    // Three Blue pieces, seven columns; the flag drops in the last frame before the final wait.
    EXPECT_EQ(frames, 3 + 7);
}

TEST(WinnerCheck, PossibleMovesAndEmptyCells) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::int32_t> moves;
        bool emptyCell;
    };
    // A column is a possible move while its top cell is empty. In "one cell left" that holds for
    // column 6 alone, and once the top row is full there are no moves and no empty cell.
    const Case cases[] = {
        {"empty board", std::vector<std::string>(6, "......."), {0, 1, 2, 3, 4, 5, 6}, true},
        {"column 3 full", {"...B...", "...R...", "...B...", "...R...", "...B...", "B..R..R"}, {0, 1, 2, 4, 5, 6}, true},
        {"one cell left", {"RBRBRB.", "BRBRBRB", "BRBRBRB", "RBRBRBR", "BRBRBRB", "BRBRBRB"}, {6}, true},
        {"full top row", {"BRBRBRB", "BRBRBRB", "RBRBRBR", "RBRBRBR", "BRBRBRB", "BRBRBRB"}, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MatchFixture m;
        putBoard(m, {"", k.rows, true, nullptr});
        // Vectors are compared element by element, so the columns must also come in ascending
        // order.
        EXPECT_EQ(m.controller().GetPossibleMoves(), k.moves);
        EXPECT_EQ(m.controller().FieldContainsEmptyCell(), k.emptyCell);
    }
}

}  // namespace
}  // namespace vantoro::game_test
