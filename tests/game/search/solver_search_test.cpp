// The solver against a brute-force minimax on a seeded sample of positions near the end of the game:
// scores, the score of each column, the best moves, and perfect play ending when the score says.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brute_force.h"
#include "game/search/levels.h"
#include "game/search/position.h"
#include "game/search/solver.h"
#include "test_positions.h"

namespace vantoro::search_test {
namespace {

using search::Position;
using search::Solver;

// Positions of 28 to 41 stones: the brute force stays quick.
std::vector<std::string> sample(std::uint64_t seed, int count) {
    Random random(seed);
    std::vector<std::string> positions;
    positions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) positions.push_back(randomMoves(random, random.range(28, Position::kCells)));
    return positions;
}

// One table for the whole sample, and the smallest one: entries of earlier positions and collisions in
// its slots must not change an answer.
class SolverSearch : public ::testing::Test {
protected:
    Solver solver_{0};
    BruteForce brute_;
};

TEST_F(SolverSearch, ScoresAndColumnsMatchBruteForce) {
    for (const std::string& moves : sample(21, 300)) {
        const Position p = *Position::fromMoves(moves);
        const int score = brute_.score(moves);
        EXPECT_EQ(solver_.solve(p), score) << moves;
        EXPECT_EQ(solver_.solve(p.mirrored()), score) << moves << ", mirrored";
        EXPECT_EQ(solver_.analyze(p), brute_.analyze(moves)) << moves;
    }
}

TEST_F(SolverSearch, BestGivesEveryColumnThatKeepsTheScoreAndNoOther) {
    for (const std::string& moves : sample(22, 300)) {
        const Position p = *Position::fromMoves(moves);
        const auto columns = brute_.analyze(moves);
        const Solver::Best best = solver_.best(p);
        EXPECT_EQ(best.score, brute_.score(moves)) << moves;
        ASSERT_FALSE(best.columns.empty()) << moves;
        std::vector<int> keeping;
        for (const int c : Solver::kCentreFirst)
            if (columns[static_cast<std::size_t>(c)] == best.score) keeping.push_back(c);
        if (p.nonLosingMoves() != 0 || p.canWinNext()) {
            EXPECT_EQ(best.columns, keeping) << moves;
        } else {
            // Every move loses at once: the blocks among them.
            for (const int c : best.columns) {
                EXPECT_TRUE(p.canPlay(c)) << moves << ": column " << c + 1 << " is full";
                EXPECT_EQ(columns[static_cast<std::size_t>(c)], best.score) << moves;
            }
        }
    }
}

TEST_F(SolverSearch, PerfectPlayEndsAsTheScoreSays) {
    for (const std::string& moves : sample(23, 200)) {
        Position p = *Position::fromMoves(moves);
        const int score = solver_.solve(p);
        const int played = p.moves();
        // Both sides play the solver's first best move until the game ends; count the first mover's turns.
        int turns = 0;
        int lastMover = 0;  // 0: the side to move at the start, 1: the other
        bool four = false;
        for (int side = 0; p.moves() < Position::kCells; side = 1 - side) {
            const int c = solver_.best(p).columns.front();
            if (side == 0) ++turns;
            lastMover = side;
            four = p.isWinningMove(c);
            if (four) break;
            p.play(c);
        }
        if (score == 0) {
            EXPECT_FALSE(four) << moves << ": a draw ended in a four";
        } else {
            ASSERT_TRUE(four) << moves << ": a decided game ended in a draw";
            EXPECT_EQ(lastMover, score > 0 ? 0 : 1) << moves << ": the wrong side won";
            // A loss ends on the other side's move, after the side to move's last turn.
            EXPECT_EQ(turns, search::movesToEnd(score, played)) << moves;
            EXPECT_EQ(search::describeScore(score, played),
                      (score > 0 ? "wins in " : "loses in ") + std::to_string(turns))
                << moves;
        }
    }
}

}  // namespace
}  // namespace vantoro::search_test
