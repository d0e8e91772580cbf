/*
 * Checks that equal seeds replay equal sequences and that range reaches every value from its lower
 * bound up to, but not including, its upper one. All seeds are fixed, so a failure repeats on
 * every run.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

// Moves r on by n draws, so two generators are comparable only if they stood at the same point
// before the call.
std::vector<int> draws(Random& r, int n) {
    std::vector<int> out(static_cast<std::size_t>(n));
    for (int& v : out) v = r.range(0, 1000);
    return out;
}

TEST(RandomTest, TheSameSeedReplaysTheSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    const auto first = draws(a, 200);
    EXPECT_EQ(first, draws(b, 200));
    EXPECT_NE(first, draws(other, 200));

    Rig one;
    Rig two;
    EXPECT_EQ(draws(one.engine.random(), 50), draws(two.engine.random(), 50)) << "the engine's seed is its option";
}

TEST(RandomTest, RangeIsHalfOpenAndReachesBothEnds) {
    struct Case {
        int min;
        int max;
    };
    Random r(7);
    for (const auto& c : {Case{0, 7}, Case{-3, 2}, Case{0, 2}, Case{10, 11}}) {
        std::set<int> seen;
        // The widest case has 7 values, so 2000 draws leave practically no chance of missing one.
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max - 1);
        // With the bounds checked above, the count rules out gaps: -3 to 2 must give the five
        // values -3 to 1.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

TEST(RandomTest, AnEmptyRangeGivesItsLowerBound) {
    Random r(1);
    EXPECT_EQ(r.range(5, 5), 5);
    // Reversed bounds count as empty too and give the first argument.
    EXPECT_EQ(r.range(5, 3), 5);
}

}  // namespace
}  // namespace vantoro::testing
