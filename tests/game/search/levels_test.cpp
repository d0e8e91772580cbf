// The device's levels: the easy level's one-move sight, the searching levels' legal moves and wins, the
// perfect level against chance, and what a hint says about a score.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/search/levels.h"
#include "game/search/opening_book.h"
#include "game/search/position.h"
#include "game/search/solver.h"
#include "solver_tool.h"
#include "test_positions.h"

namespace vantoro::search_test {
namespace {

using search::Level;
using search::OpeningBook;
using search::Position;
using search::Solver;

struct Choice {
    const char* name;
    std::array<std::string_view, Position::kHeight> rows;  // see fromRows
    int column;                                            // 1 to 7
};

TEST(EasyLevel, TakesAWinInOneAndElseBlocksALossInOne) {
    const Choice choices[] = {
        {"its own row before the other side's column",
         {".......", ".......", ".......", "......o", "......o", "xxx...o"},
         4},
        {"the block of a column", {".......", ".......", ".......", "......o", "......o", "x.x..xo"}, 7},
        {"the block of the gap in a row", {".......", ".......", ".......", ".......", "xx.....", "oo.o..x"}, 3},
        {"a diagonal four over a block", {".......", ".......", ".......", ".xxo..o", ".xoo..o", "xoxx..o"}, 4},
    };
    for (const Choice& ch : choices)
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            Random random(seed);
            EXPECT_EQ(search::chooseColumn(Level::Easy, fromRows(ch.rows), random, nullptr) + 1, ch.column)
                << ch.name << ", seed " << seed;
        }
}

// Positions with full columns and a four to complete.
const char* const kWinsInOne[] = {
    "4544716145766367456146171317327",    // only column 5
    "736525542254254762131324456661473",  // column 1 or 6
    "1122163426767474411766446235372",    // only column 4
};

TEST(SearchingLevels, TakeAWinInOne) {
    for (const Level level : {Level::Medium, Level::Hard})
        for (const char* moves : kWinsInOne)
            for (std::uint64_t seed = 0; seed < 5; ++seed) {
                const Position p = *Position::fromMoves(moves);
                Random random(seed);
                const int c = search::chooseColumn(level, p, random, nullptr);
                ASSERT_TRUE(c >= 0 && c < Position::kWidth && p.canPlay(c)) << moves << ": column " << c + 1;
                EXPECT_TRUE(p.isWinningMove(c)) << search::levelKey(level) << ' ' << moves << ": column " << c + 1;
            }
}

TEST(SearchingLevels, EveryLevelButPerfectPlaysAnOpenColumn) {
    Random positions(31);
    for (int i = 0; i < 40; ++i) {
        const std::string moves = randomMoves(positions, positions.range(12, Position::kCells));
        const Position p = *Position::fromMoves(moves);
        for (const Level level : {Level::Random, Level::Easy, Level::Medium, Level::Hard}) {
            Random random(static_cast<std::uint64_t>(i));
            const int c = search::chooseColumn(level, p, random, nullptr);
            EXPECT_TRUE(c >= 0 && c < Position::kWidth && p.canPlay(c))
                << search::levelKey(level) << ' ' << moves << ": column " << c + 1;
        }
    }
}

// Perfect play from the shipped book against random replies, from either side: it wins every game it
// begins (the first player wins the game) and loses none.
TEST(PerfectLevel, NeverLosesToTheRandomLevel) {
    auto loaded = OpeningBook::load(shippedBookPath());
    ASSERT_TRUE(loaded.book) << loaded.error;
    Solver solver;
    solver.setBook(std::make_shared<const OpeningBook>(std::move(*loaded.book)));
    // Its moves take well under a million nodes; one the book leaves to search from the first stones
    // would take minutes, and fails instead.
    solver.setNodeLimit(10'000'000);
    for (int game = 0; game < 8; ++game) {
        Random random(static_cast<std::uint64_t>(200 + game));
        const int perfectSide = game % 2;
        Position p;
        std::string moves;
        int winner = -1;  // the side that completed four; -1 for a draw
        while (p.moves() < Position::kCells) {
            const int side = p.moves() % 2;
            solver.resetNodes();
            int c = 0;
            try {
                c = side == perfectSide ? search::chooseColumn(Level::Perfect, p, random, &solver)
                                        : search::chooseColumn(Level::Random, p, random, nullptr);
            } catch (const search::SearchStopped&) {
                FAIL() << "the perfect level searched past its node limit after " << moves;
            }
            moves += static_cast<char>('1' + c);
            if (p.isWinningMove(c)) {
                winner = side;
                break;
            }
            p.play(c);
        }
        EXPECT_NE(winner, 1 - perfectSide) << "lost " << moves;
        if (perfectSide == 0) {
            EXPECT_EQ(winner, 0) << "did not win " << moves;
        }
    }
}

TEST(LevelKeys, NameEachLevelAndNoOther) {
    for (const Level level : search::kLevels) EXPECT_EQ(search::levelFromKey(search::levelKey(level)), level);
    EXPECT_EQ(search::levelFromKey("perfect"), Level::Perfect);
    for (const char* unknown : {"", "Perfect", "perfect ", "hardest", "0"})
        EXPECT_EQ(search::levelFromKey(unknown), std::nullopt) << '"' << unknown << '"';
}

struct Outcome {
    int score;
    int stones;
    int moves;
    const char* text;
};

TEST(ScoreWording, CountsTheMovesOfTheSideToMoveUntilTheEnd) {
    const Outcome outcomes[] = {
        {1, 0, 21, "wins in 21"},    // the empty board: the first player's last stone
        {-1, 1, 20, "loses in 20"},  // after the first move, the second player's 20 before it
        {18, 6, 1, "wins in 1"},     // a fourth stone at once
        {-17, 7, 1, "loses in 1"},   // the other side's fifth stone after one more of ours
        {2, 35, 3, "wins in 3"},     // the second player, with 17 stones, wins with its 20th
        {-2, 36, 2, "loses in 2"},   // the first player, with 18 stones, loses to the other's 20th
        {0, 0, 0, "draw"},          {0, 41, 0, "draw"},
    };
    for (const Outcome& o : outcomes) {
        EXPECT_EQ(search::movesToEnd(o.score, o.stones), o.moves) << o.score << " after " << o.stones;
        EXPECT_EQ(search::describeScore(o.score, o.stones), o.text) << o.score << " after " << o.stones;
    }
}

}  // namespace
}  // namespace vantoro::search_test
