// The match's pure rules: the cells a winning move lines up, how far an undo goes back, and what one more
// result does to a row of the record and to the running score.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/match_statistics.h"
#include "game/move_history.h"
#include "game/running_score.h"
#include "game/winning_line.h"

namespace vantoro {
namespace {

// A grid drawn as rows from the top, 'x' for the side asked about; the last move is marked 'X'.
struct Drawn {
    // The side's cells, the last move included. As a set it answers the membership question that
    // winningLine asks through its callback.
    std::set<BoardCell> mine;
    BoardCell last;
};
// Row 0 is the top line of the drawing, and a character's index in its string is the column. Draw
// exactly one 'X': without one `last` is never assigned, and with several the last one read wins.
Drawn parse(const std::vector<std::string>& rows) {
    Drawn d;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const BoardCell cell{static_cast<std::int32_t>(c), static_cast<std::int32_t>(r)};
            if (rows[r][c] == 'x' || rows[r][c] == 'X') d.mine.insert(cell);
            if (rows[r][c] == 'X') d.last = cell;
        }
    return d;
}

TEST(WinningLine, MarksEveryRunOfFourOrMoreThroughTheLastMoveAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool diagonals;
        std::size_t cells;  // 0: no line
    };
    // The count is of distinct cells: a row and a column of four crossing at the last move give 4
    // + 4 - 1 = 7. "xX.x" has a gap and gives none. In the final case four cells do line up, but
    // the last move is not among them.
    const std::vector<Case> cases = {
        {"a row of four", {".......", ".......", ".......", ".......", ".......", "xxXx..."}, true, 4},
        {"five, the last in the middle", {".......", ".......", ".......", ".......", ".......", "xxXxx.."}, true, 5},
        {"a column", {".......", ".......", "X......", "x......", "x......", "x......"}, true, 4},
        {"a rising diagonal", {".......", ".......", "...X...", "..x....", ".x.....", "x......"}, true, 4},
        {"a falling diagonal", {".......", ".......", "X......", ".x.....", "..x....", "...x..."}, true, 4},
        {"diagonals not counted", {".......", ".......", "...X...", "..x....", ".x.....", "x......"}, false, 0},
        {"a row and a column crossing", {".......", ".......", "...x...", "...x...", "...x...", "xxxX..."}, true, 7},
        {"three only", {".......", ".......", ".......", ".......", ".......", "xX.x..."}, true, 0},
        {"a line elsewhere", {".......", ".......", ".......", ".......", "......X", "xxxx..."}, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Drawn d = parse(k.rows);
        // Seven columns, six rows, four in a line, and whether diagonals count.
        const auto cells = winningLine(d.last, {7, 6, 4, k.diagonals}, [&](BoardCell c) { return d.mine.contains(c); });
        EXPECT_EQ(cells.size(), k.cells);
        for (const BoardCell& c : cells) EXPECT_TRUE(d.mine.contains(c)) << c.column << "," << c.row;
        // Callers get the cells in BoardCell order, whichever direction each run was found in.
        EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
        if (k.cells) {
            EXPECT_TRUE(std::find(cells.begin(), cells.end(), d.last) != cells.end());
        }
    }
}

TEST(MoveHistory, AnUndoGoesBackOneMoveOrToThePlayersLastAgainstTheDevice) {
    struct Case {
        const char* sides;  // 'B' blue (the player against the device), 'R' red, oldest first
        bool againstDevice;
        std::size_t back;
    };
    // Against the device the count runs from the newest move back to the latest 'B', that one
    // included: "RBR" takes back the reply and the player's move, 2, while "RB" takes back 1. A
    // lone "R" gives 0, as the player has no move to undo. Between two players it is one move, or
    // none when the history is empty.
    for (const Case k :
         {Case{"", false, 0}, Case{"R", false, 1}, Case{"BRBR", false, 1}, Case{"", true, 0}, Case{"R", true, 0},
          Case{"B", true, 1}, Case{"BR", true, 2}, Case{"RB", true, 1}, Case{"RBR", true, 2}, Case{"BRB", true, 1}}) {
        SCOPED_TRACE(std::string(k.sides) + (k.againstDevice ? " against the device" : " two players"));
        std::vector<PlayedMove> history;
        // The cell is the same for each move, since the cases differ only in whose move it was.
        for (const char* s = k.sides; *s; ++s) history.push_back({0, 0, *s == 'B'});
        EXPECT_EQ(movesToTakeBack(history, k.againstDevice), k.back);
    }
}

TEST(MatchStatistics, ResultsCountWithTheirStreaks) {
    struct Case {
        const char* results;  // W, L, D in order
        PlayRecord after;
    };
    // The six numbers are games, wins, losses, draws, the current winning streak and the best one.
    // "WLWWWD" gives 6 games with 4 wins, 1 loss and 1 draw; the streak runs 1, 0, 1, 2, 3, 0, so
    // it ends at 0 with a best of 3. A draw breaks a streak just as a loss does.
    const Case cases[] = {
        {"W", {1, 1, 0, 0, 1, 1}},      {"L", {1, 0, 1, 0, 0, 0}},   {"D", {1, 0, 0, 1, 0, 0}},
        {"WWW", {3, 3, 0, 0, 3, 3}},    {"WWL", {3, 2, 1, 0, 0, 2}}, {"WWDW", {4, 3, 0, 1, 1, 2}},
        {"WLWWWD", {6, 4, 1, 1, 0, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.results);
        PlayRecord record;
        for (const char* r = k.results; *r; ++r)
            record = withResult(record, *r == 'W'   ? MatchResult::Won
                                        : *r == 'L' ? MatchResult::Lost
                                                    : MatchResult::Drawn);
        EXPECT_EQ(record, k.after);
    }
    // The level picks the row only against the device; between two players it is ignored.
    EXPECT_EQ(statisticsRow(true, search::Level::Hard), "hard");
    EXPECT_EQ(statisticsRow(true, search::Level::Random), "random");
    EXPECT_EQ(statisticsRow(false, search::Level::Hard), "two_players");
}

TEST(RunningScore, KeepsEachModesTallyAndStartsAgainForNewNames) {
    // The tallies live outside the test and last between calls. Results are seen from the first
    // side, so Lost adds to `second`.
    running_score::record(running_score::againstDevice(), MatchResult::Won);
    running_score::record(running_score::betweenPlayers("Ann", "Bob"), MatchResult::Lost);
    running_score::record(running_score::betweenPlayers("Ann", "Bob"), MatchResult::Drawn);
    EXPECT_EQ(running_score::againstDevice().first, 1);
    EXPECT_EQ(running_score::betweenPlayers("Ann", "Bob").second, 1);
    EXPECT_EQ(running_score::betweenPlayers("Ann", "Bob").drawn, 1);
    // The order of the names is part of the pair: swapping them starts a new tally, while the one
    // against the device stays.
    EXPECT_EQ(running_score::betweenPlayers("Bob", "Ann").second, 0) << "other names, or the same swapped";
    EXPECT_EQ(running_score::againstDevice().first, 1) << "the device's tally is kept";
    // Clears the tally against the device too, so nothing recorded here is left for other tests.
    running_score::reset();
    EXPECT_EQ(running_score::againstDevice().first, 0);
}

}  // namespace
}  // namespace vantoro
