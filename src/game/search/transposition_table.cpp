#include "game/search/transposition_table.h"

#include <algorithm>

namespace vantoro::search {

namespace {

bool isPrime(std::size_t n) {
    if (n < 2) return false;
    for (std::size_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

std::size_t largestPrimeAtMost(std::size_t n) {
    while (!isPrime(n)) --n;
    return n;
}

}  // namespace

TranspositionTable::TranspositionTable(std::size_t bytes)
    : size_(largestPrimeAtMost(std::max(bytes, kMinBytes) / kEntryBytes)),
      keys_(new std::uint32_t[size_]()),
      values_(new std::uint8_t[size_]()) {}

void TranspositionTable::clear() {
    std::fill_n(keys_.get(), size_, 0u);
    std::fill_n(values_.get(), size_, std::uint8_t{0});
}

}  // namespace vantoro::search
