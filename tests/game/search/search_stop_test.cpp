// Ending a search early: the stop flag and the node limit end a long search with SearchStopped, leave the
// solver fit for the next search, and never get in the way of a short one.
#include <atomic>
#include <cstdint>

#include <gtest/gtest.h>

#include "brute_force.h"
#include "game/search/levels.h"
#include "game/search/position.h"
#include "game/search/solver.h"

namespace vantoro::search_test {
namespace {

using search::Level;
using search::Position;
using search::SearchStopped;
using search::Solver;

// Millions of nodes without a book.
const Position kLongSearch = *Position::fromMoves("4453");
// A few hundred.
constexpr const char* kShortSearch = "4544716145766367456146171317327";

TEST(SearchStops, ARaisedFlagEndsTheSearchAndTheSolverStillAnswersAfterwards) {
    Solver solver(0);
    std::atomic<bool> stop{true};
    solver.setStopFlag(&stop);
    EXPECT_THROW((void)solver.solve(kLongSearch), SearchStopped);
    EXPECT_THROW((void)solver.best(kLongSearch), SearchStopped);
    stop = false;
    // What the stopped searches left in the table is sound.
    EXPECT_EQ(solver.solve(*Position::fromMoves(kShortSearch)), BruteForce().score(kShortSearch));
}

TEST(SearchStops, ANodeLimitEndsALongSearchSoonAfterItAndAllowsAShortOne) {
    constexpr std::uint64_t kLimit = 50000;
    Solver solver(0);
    solver.setNodeLimit(kLimit);
    EXPECT_EQ(solver.solve(*Position::fromMoves(kShortSearch)), BruteForce().score(kShortSearch));
    EXPECT_LT(solver.nodes(), kLimit);
    solver.resetNodes();
    EXPECT_THROW((void)solver.solve(kLongSearch), SearchStopped);
    // The limit is looked at every 4096 nodes.
    EXPECT_GT(solver.nodes(), kLimit);
    EXPECT_LE(solver.nodes(), kLimit + 4096);
}

TEST(SearchStops, ARaisedFlagEndsTheSearchingLevels) {
    std::atomic<bool> stop{true};
    Random random(1);
    EXPECT_THROW((void)search::chooseColumn(Level::Hard, kLongSearch, random, nullptr, &stop), SearchStopped);
    Solver solver(0);
    EXPECT_THROW((void)search::chooseColumn(Level::Perfect, kLongSearch, random, &solver, &stop), SearchStopped);
    // Without the flag, the perfect level plays the one winning column.
    const Position shortSearch = *Position::fromMoves(kShortSearch);
    EXPECT_EQ(search::chooseColumn(Level::Perfect, shortSearch, random, &solver), 4);
}

}  // namespace
}  // namespace vantoro::search_test
