// The bitboard position: fours in every direction, the winning moves and the forced blocks search relies
// on, and keys that tell positions apart yet join a position with its mirror image.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/search/position.h"
#include "test_positions.h"

namespace vantoro::search_test {
namespace {

using search::Bitboard;
using search::Position;

struct Line {
    const char* name;
    // Both count from 0, with row 0 at the bottom.
    std::vector<std::pair<int, int>> cells;  // column, row
    bool four;
};

TEST(PositionFours, FindsFourInEachDirectionAndNothingElse) {
    // Many cases touch an edge, where a shifted bitboard could run from one column into the next.
    // The top three cells of column 0 with the bottom of column 1 would look like four in a column
    // if nothing separated the columns.
    const Line lines[] = {
        {"row at the bottom left", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true},
        {"row at the top right", {{3, 5}, {4, 5}, {5, 5}, {6, 5}}, true},
        {"column at the right edge, to the top", {{6, 2}, {6, 3}, {6, 4}, {6, 5}}, true},
        {"rising diagonal from the bottom left corner", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true},
        {"rising diagonal into the top right corner", {{3, 2}, {4, 3}, {5, 4}, {6, 5}}, true},
        {"falling diagonal from the top left corner", {{0, 5}, {1, 4}, {2, 3}, {3, 2}}, true},
        {"falling diagonal into the bottom right corner", {{3, 3}, {4, 2}, {5, 1}, {6, 0}}, true},
        {"five in a row", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, true},
        {"three in a row", {{2, 1}, {3, 1}, {4, 1}}, false},
        {"a row with a gap", {{0, 0}, {1, 0}, {3, 0}, {4, 0}}, false},
        {"a column with a gap", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, false},
        {"top of one column and bottom of the next", {{0, 3}, {0, 4}, {0, 5}, {1, 0}}, false},
        {"a diagonal bent in the middle", {{0, 0}, {1, 1}, {2, 2}, {3, 1}}, false},
        {"a square", {{2, 0}, {3, 0}, {2, 1}, {3, 1}}, false},
    };
    for (const Line& line : lines) {
        Bitboard stones = 0;
        // Cells are set directly, with no stones needed beneath them: hasFour judges the stones of
        // one side and knows nothing of gravity, so a row may hang at the top.
        for (const auto& [column, row] : line.cells) stones |= Position::cell(column, row);
        EXPECT_EQ(Position::hasFour(stones), line.four) << line.name;
    }
}

struct Move {
    const char* name;
    // Written as seen on the board, top row first. The x stones belong to the side to move, the o
    // stones to the other.
    std::array<std::string_view, Position::kHeight> rows;  // see fromRows
    int column;                                            // 1 to 7
    bool wins;
};

TEST(PositionFours, AWinningMoveIsOneThatCompletesFourAndAgreesWithHasFour) {
    // In the first diagonal case x holds the cells (0, 0), (1, 1) and (2, 2), and column 3 has
    // three stones, so the next one lands on (3, 3) and wins. In the last case that column has
    // only two stones: the drop lands on (3, 2) and completes nothing.
    const Move moves[] = {
        {"end of a row", {".......", ".......", ".......", ".......", "ooo....", "xxx...."}, 4, true},
        {"past the end of a row", {".......", ".......", ".......", ".......", "ooo....", "xxx...."}, 5, false},
        {"top of a column", {".......", ".......", ".......", "x......", "xo.....", "xo...o."}, 1, true},
        {"the other side's column is not the mover's",
         {".......", ".......", ".......", "o......", "ox.....", "ox...x."},
         1,
         false},
        {"rising diagonal on a built-up column",
         {".......", ".......", ".......", "..xo...", ".xoo...", "xoxx..o"},
         4,
         true},
        {"the gap inside a falling diagonal",
         {".......", ".......", "x......", "ox.....", "oo.....", "xoox..."},
         3,
         true},
        {"a diagonal cell not yet reachable",
         {".......", ".......", ".......", "..x....", ".xoo...", "xoxx..o"},
         4,
         false},
    };
    for (const Move& m : moves) {
        const Position p = fromRows(m.rows);
        const int c = m.column - 1;
        // A full column has no landing cell, so the two checks below would have nothing to
        // compare.
        ASSERT_TRUE(p.canPlay(c)) << m.name;
        EXPECT_EQ(p.isWinningMove(c), m.wins) << m.name;
        // Of the next free cells of all columns, the mask keeps the one in this column. Adding it
        // to the mover's stones and asking hasFour gives the answer a second way, without
        // isWinningMove.
        const Bitboard dropped = p.possible() & Position::columnMask(c);
        EXPECT_EQ(Position::hasFour(p.sideToMove() | dropped), m.wins) << m.name;
    }
}

struct Defence {
    const char* name;
    std::array<std::string_view, Position::kHeight> rows;  // see fromRows
    // An empty set means that no move saves the mover.
    std::set<int> columns;                                 // 1 to 7
};

TEST(PositionMoves, NonLosingMovesBlockTheOneThreatAndNeverPlayUnderOne) {
    // In the two-threat case o can finish column 1 at the top and the bottom row at column 2, and
    // one stone blocks only one of them. In the last case o has three in the second row, open at
    // columns 1 and 5. A stone at the bottom of either would give o the cell above it, so both
    // columns are left out.
    const Defence defences[] = {
        {"no threat: every open column",
         {"x......", "o......", "x......", "o......", "x......", "o......"},
         {2, 3, 4, 5, 6, 7}},
        {"one threat: the block alone", {".......", ".......", ".......", "o......", "o......", "oxx..x."}, {1}},
        {"two threats: nothing saves the mover",
         {".......", ".......", ".......", "o......", "o.....x", "o.ooxxx"},
         {}},
        {"threats one row up: not under them",
         {".......", ".......", ".......", ".......", ".ooo..x", ".xxo..x"},
         {2, 3, 4, 6, 7}},
    };
    for (const Defence& d : defences) {
        const Position p = fromRows(d.rows);
        std::set<int> columns;
        const Bitboard moves = p.nonLosingMoves();
        for (int c = 0; c < Position::kWidth; ++c)
            if ((moves & Position::columnMask(c)) != 0) columns.insert(c + 1);
        EXPECT_EQ(columns, d.columns) << d.name;
        // Every move offered must be a cell a stone can land on now.
        EXPECT_EQ(moves & ~p.possible(), 0u) << d.name << ": a move that is not the next cell of a column";
    }
}

// The stones of each side after `moves`, from column heights alone.
std::pair<Bitboard, Bitboard> stonesOf(std::string_view moves) {
    // Trusts the moves to be legal: a seventh stone in a column would get a row off the board.
    std::array<int, Position::kWidth> heights{};
    std::array<Bitboard, 2> sides{};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int c = moves[i] - '1';
        // Even indexes are the first player's stones. The height is read for this stone, then
        // raised for the next.
        sides[i % 2] |= Position::cell(c, heights[static_cast<std::size_t>(c)]++);
    }
    // After an odd number of stones the second player moves: "443" gives mover 1. The mover's
    // stones come first in the pair, the order fromStones takes.
    const std::size_t mover = moves.size() % 2;
    return {sides[mover], sides[1 - mover]};
}

TEST(PositionMoves, FromMovesMatchesTheStonesPlacedByHand) {
    // A fixed seed, so a failure comes back on the next run with the same moves.
    Random random(11);
    for (int i = 0; i < 200; ++i) {
        const std::string moves = randomMoves(random, random.range(0, Position::kCells));
        const auto p = Position::fromMoves(moves);
        ASSERT_TRUE(p) << moves;
        const auto [mover, other] = stonesOf(moves);
        EXPECT_EQ(p->sideToMove(), mover) << moves;
        EXPECT_EQ(p->otherSide(), other) << moves;
        EXPECT_EQ(p->moves(), static_cast<int>(moves.size())) << moves;
        // Rebuilt from the stones alone, the position has the same key, so the order of play
        // leaves no trace in it.
        EXPECT_EQ(Position::fromStones(mover, other).key(), p->key()) << moves;
    }
}

TEST(PositionKeys, OrdersOfTheSameStonesShareAKeyAndOtherPositionsDoNot) {
    // In both games the first player holds columns 1 and 3 and the second 2 and 4.
    EXPECT_EQ(Position::fromMoves("1234")->key(), Position::fromMoves("3214")->key());
    // The same two cells are filled, but by opposite sides, so a key of occupied cells alone would
    // fail here.
    EXPECT_NE(Position::fromMoves("12")->key(), Position::fromMoves("21")->key());
    EXPECT_NE(Position::fromMoves("")->key(), Position::fromMoves("4")->key());
    // Over many positions, the key and the stones determine each other.
    Random random(12);
    std::map<std::uint64_t, std::pair<Bitboard, Bitboard>> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string moves = randomMoves(random, random.range(0, Position::kCells));
        const auto stones = stonesOf(moves);
        // A key already seen keeps its first stones, and added is then false. The repeat passes
        // only if its stones are equal, mover and other side alike.
        const auto [it, added] = seen.emplace(Position::fromMoves(moves)->key(), stones);
        EXPECT_TRUE(added || it->second == stones) << moves << " shares its key with another position";
    }
}

TEST(PositionKeys, AMirrorImageHasTheMirrorKeyAndTheSameCanonicalKey) {
    Random random(13);
    // The fixed samples cover boards that are their own mirror image ("" and "4"), an edge column
    // on each side, a full bottom row, and a full column in the centre and at the edge.
    std::vector<std::string> samples{"", "1", "4", "7", "12", "1234567", "4444442", "7777776"};
    for (int i = 0; i < 200; ++i) samples.push_back(randomMoves(random, random.range(0, Position::kCells)));
    for (const std::string& moves : samples) {
        const Position p = *Position::fromMoves(moves);
        // Made by replaying mirrored moves, apart from mirrored() and mirrorKey(), which are both
        // checked against it.
        const Position mirror = *Position::fromMoves(mirrorMoves(moves));
        EXPECT_EQ(mirror.key(), p.mirrorKey()) << moves;
        EXPECT_EQ(p.mirrored().key(), p.mirrorKey()) << moves;
        EXPECT_EQ(p.mirrored().moves(), p.moves()) << moves;
        EXPECT_EQ(mirror.mirrorKey(), p.key()) << moves;
        EXPECT_EQ(mirror.canonicalKey(), p.canonicalKey()) << moves;
        // Taking the smaller of the two keys makes both images arrive at the same one, which lets
        // a single book entry answer for both.
        EXPECT_EQ(p.canonicalKey(), std::min(p.key(), p.mirrorKey())) << moves;
    }
}

}  // namespace
}  // namespace vantoro::search_test
