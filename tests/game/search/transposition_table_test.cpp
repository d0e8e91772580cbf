// The transposition table: what is put is got back until another key of its slot replaces it, and a key
// never reads the value of another.
#include <gtest/gtest.h>

#include "game/search/transposition_table.h"

namespace vantoro::search_test {
namespace {

using search::TranspositionTable;

bool isPrime(std::size_t n) {
    if (n < 2) return false;
    for (std::size_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

TEST(TranspositionTable, KeepsTheLastValuePutForAKey) {
    TranspositionTable table(0);
    EXPECT_EQ(table.get(12345), 0) << "an empty table holds nothing";
    table.put(12345, 7);
    table.put(54321, 9);
    EXPECT_EQ(table.get(12345), 7);
    EXPECT_EQ(table.get(54321), 9);
    table.put(12345, 70);
    EXPECT_EQ(table.get(12345), 70);
    table.clear();
    EXPECT_EQ(table.get(12345), 0);
    EXPECT_EQ(table.get(54321), 0);
}

TEST(TranspositionTable, AKeyNeverReadsAnotherKeysValue) {
    TranspositionTable table(0);
    const std::uint64_t key = (std::uint64_t{1} << 48) + 987654321;
    // The same slot with other low bits, and the same low bits in another slot.
    const std::uint64_t sameSlot = key + table.entries();
    const std::uint64_t sameLowBits = key - (std::uint64_t{1} << 32);
    table.put(key, 5);
    EXPECT_EQ(table.get(sameSlot), 0);
    EXPECT_EQ(table.get(sameLowBits), 0);
    table.put(sameSlot, 6);
    EXPECT_EQ(table.get(sameSlot), 6);
    EXPECT_EQ(table.get(key), 0) << "the slot's new key replaced the old one";
}

TEST(TranspositionTable, TakesAPrimeNumberOfEntriesWithinTheBytesGiven) {
    const std::size_t asked[] = {0, 1000, TranspositionTable::kMinBytes, std::size_t{3} << 20, std::size_t{5} << 20};
    for (const std::size_t bytes : asked) {
        const TranspositionTable table(bytes);
        const std::size_t budget = std::max(bytes, TranspositionTable::kMinBytes);
        EXPECT_TRUE(isPrime(table.entries())) << bytes;
        EXPECT_LE(table.bytes(), budget) << bytes;
        // The largest prime below: the gaps between primes this size are far under a hundred.
        EXPECT_GT(table.bytes() + 100 * TranspositionTable::kEntryBytes, budget) << bytes;
        // The low 32 bits and the slot tell keys of 49 bits apart only with more than 2^17 slots.
        EXPECT_GT(table.entries(), std::size_t{1} << 17) << bytes;
    }
}

}  // namespace
}  // namespace vantoro::search_test
