// A fixed-size table of search results keyed by position. Each entry keeps the low 32 bits of the key and
// one byte of value, at the index key mod a prime: with a prime of at least 2^17 entries the pair tells
// every key below 2^49 apart (Chinese remainder), so a hit is never another position's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace vantoro::search {

class TranspositionTable {
public:
    static constexpr std::size_t kEntryBytes = sizeof(std::uint32_t) + sizeof(std::uint8_t);
    static constexpr std::size_t kMinBytes = std::size_t{1} << 20;

    // Allocates (zeroed) at most `bytes`, and at least kMinBytes. The memory comes zeroed from the system,
    // page by page as the search first touches it, so a table costs only what a search has used.
    explicit TranspositionTable(std::size_t bytes);

    void put(std::uint64_t key, std::uint8_t value) {
        const std::size_t i = index(key);
        keys_[i] = static_cast<std::uint32_t>(key);
        values_[i] = value;
    }
    // 0 when the key has no entry.
    [[nodiscard]] std::uint8_t get(std::uint64_t key) const {
        const std::size_t i = index(key);
        return keys_[i] == static_cast<std::uint32_t>(key) ? values_[i] : 0;
    }
    void clear();
    [[nodiscard]] std::size_t entries() const { return size_; }
    [[nodiscard]] std::size_t bytes() const { return size_ * kEntryBytes; }

private:
    [[nodiscard]] std::size_t index(std::uint64_t key) const { return static_cast<std::size_t>(key % size_); }

    struct Free {
        void operator()(void* memory) const { std::free(memory); }
    };

    std::size_t size_;
    std::unique_ptr<std::uint32_t[], Free> keys_;
    std::unique_ptr<std::uint8_t[], Free> values_;
};

}  // namespace vantoro::search
