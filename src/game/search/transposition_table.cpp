/*
 * Sizes the table to a prime entry count within its byte budget, and allocates and clears its two
 * parallel arrays, which share one index.
 */
#include "game/search/transposition_table.h"

#include <algorithm>
#include <new>

namespace vantoro::search {

namespace {

bool isPrime(std::size_t n) {
    if (n < 2) return false;
    for (std::size_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Needs n of at least 2, or the countdown wraps past 0; the kMinBytes floor gives 1048576 / 5 =
// 209715.
std::size_t largestPrimeAtMost(std::size_t n) {
    while (!isPrime(n)) --n;
    return n;
}

template <class T>
T* zeroed(std::size_t count) {
    void* memory = std::calloc(count, sizeof(T));
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
}

}  // namespace

TranspositionTable::TranspositionTable(std::size_t bytes)
    : size_(largestPrimeAtMost(std::max(bytes, kMinBytes) / kEntryBytes)),
      keys_(zeroed<std::uint32_t>(size_)),
      values_(zeroed<std::uint8_t>(size_)) {}

void TranspositionTable::clear() {
    std::fill_n(keys_.get(), size_, 0u);
    std::fill_n(values_.get(), size_, std::uint8_t{0});
}

}  // namespace vantoro::search
