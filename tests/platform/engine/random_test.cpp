/*
 * Checks the seeded random generator through its integer and unit-interval draws, mostly on
 * generators built directly from a seed. One test compares whole sequences between generators and
 * between two engines, another samples small ranges to see which values turn up, and two compare
 * draws with stored tables. A draw advances the generator it is taken from, so the results depend
 * on the order of calls, and each table row starts again from a fresh generator.
 */
#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

// Takes the generator by reference, so a second call on the same one continues its sequence
// instead of repeating it.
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

    // Neither rig is given a seed here, so equal draws also show that nothing particular to one
    // engine instance feeds its generator.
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
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The set is ordered, so its ends are the smallest and largest values drawn. With the size
        // check this proves there are no gaps: for -3 to 2 it must hold exactly -3, -2, -1, 0 and
        // 1.
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max - 1);
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
}

// Known draws, worked out once from the engine's standard output and our mapping: a change to either
// changes every seeded run on every platform, and shows here first. The three-quarter range rejects a
// quarter of its draws, so its rows cover the redraws too.
constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint64_t>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// Three of these are 1610612736, which still fits an int, but the width from -3 to 3 of them is
// 3221225472, which doesn't: the range's width can't be computed in int.
constexpr int kQuarter = 1 << 29;

TEST(RandomTest, RangeGivesTheKnownDrawsOfEachSeed) {
    struct Case {
        std::uint64_t seed;
        int min;
        int max;
        std::array<int, 6> draws;
    };
    // Rows of one seed scale the same underlying draws. Seed 1 starts at about 0.134, 0.136 and
    // 0.451 of the full span, which over 0 to 7 gives 0, 0 and 3. In the three-quarter range the
    // second is rejected, so its second value, -157147795, lies 0.451 of the way up.
    const Case cases[] = {
        {1, 0, 7, {0, 0, 3, 0, 2, 6}},
        {1, 0, 2, {0, 0, 0, 0, 0, 1}},
        {1, 10, 11, {10, 10, 10, 10, 10, 10}},
        {1, -5, -1, {-5, -5, -4, -5, -4, -2}},
        {1, kIntMin, kIntMax, {-1572487842, -1561619889, -209530394, -2057185276, -640387727, 1766769361}},
        {1, -3 * kQuarter, 3 * kQuarter, {-1179365881, -157147795, -1542888957, -480290795, 1325077021, -94213977}},
        {42, 0, 7, {5, 4, 5, 0, 6, 0}},
        {42, 0, 2, {1, 1, 1, 0, 1, 0}},
        {42, 10, 11, {10, 10, 10, 10, 10, 10}},
        {42, -5, -1, {-2, -3, -2, -5, -2, -5}},
        {42, kIntMin, kIntMax, {1095884668, 597135288, 1082955390, -1562196930, 1732027021, -1743463327}},
        {42, -3 * kQuarter, 3 * kQuarter, {821913501, 447851466, 812216543, -1171647697, 1299020266, -1307597495}},
        {kMaxSeed, 0, 7, {0, 5, 0, 3, 6, 3}},
        {kMaxSeed, 0, 2, {0, 1, 0, 1, 1, 1}},
        {kMaxSeed, 10, 11, {10, 10, 10, 10, 10, 10}},
        {kMaxSeed, -5, -1, {-5, -3, -5, -3, -2, -3}},
        {kMaxSeed, kIntMin, kIntMax, {-2036184455, 935923973, -1982351770, 60260447, 1875619506, 104813995}},
        {kMaxSeed,
         -3 * kQuarter,
         3 * kQuarter,
         {-1527138341, 701942980, -1486763827, 1406714630, -707772985, -563568377}},
    };
    for (const auto& c : cases) {
        Random r(c.seed);
        std::array<int, 6> got{};
        for (int& v : got) v = r.range(c.min, c.max);
        EXPECT_EQ(got, c.draws) << "seed " << c.seed << ", range [" << c.min << ", " << c.max << ")";
    }
}

TEST(RandomTest, UnitGivesTheKnownDrawsOfEachSeed) {
    struct Case {
        std::uint64_t seed;
        std::array<double, 4> draws;
    };
    const Case cases[] = {
        {1, {0.13387664401253263, 0.13640703636619722, 0.45121490384453811, 0.02102422841672702}},
        {42, {0.75515553295453897, 0.63903139385469743, 0.7521452007480266, 0.13627268363243705}},
        {kMaxSeed, {0.025913863009903726, 0.71791178136742406, 0.0384477616982698, 0.51403047903430532}},
    };
    for (const auto& c : cases) {
        Random r(c.seed);
        std::array<double, 4> got{};
        for (double& v : got) v = r.unit();
        EXPECT_EQ(got, c.draws) << "seed " << c.seed;  // exact: each is a multiple of 2^-53, written in full
    }
}

TEST(RandomTest, AnEmptyRangeGivesItsLowerBound) {
    Random r(1);
    EXPECT_EQ(r.range(5, 5), 5);
    // Reversed bounds count as empty too, and the result is the first argument, not the smaller
    // one.
    EXPECT_EQ(r.range(5, 3), 5);
}

}  // namespace
}  // namespace vantoro::testing
