// Exact scores of the positions of the first moves, where search alone is slow, read from a file the
// project's solver tool writes. The file is versioned and carries a checksum; one that fails any check is
// refused whole, and search goes on without it.
//
// Layout, little-endian: "VNTRBOOK", u32 version, u8 width, u8 height, u8 depth, u8 0, u64 count, then
// count entries of u64 (canonical key << 8 | score + 128) in ascending order, then the FNV-1a 64 hash of
// everything before it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/search/position.h"

namespace vantoro::search {

class OpeningBook {
public:
    static constexpr std::uint32_t kVersion = 1;

    struct Entry {
        std::uint64_t key;  // Position::canonicalKey()
        int score;
    };

    // The book of `depth` from entries in any order; the last of equal keys stands.
    OpeningBook(int depth, std::vector<Entry> entries);

    struct Loaded;
    [[nodiscard]] static Loaded load(const std::filesystem::path& path);
    // The book in `bytes`, a file's whole contents; the error names the file as `name`.
    [[nodiscard]] static Loaded fromBytes(std::string_view bytes, std::string_view name);
    // Writes through a temporary file, so a reader never sees half a book. False, with `error`, on failure.
    [[nodiscard]] bool save(const std::filesystem::path& path, std::string& error) const;
    // The same bytes as the file.
    [[nodiscard]] std::vector<std::uint8_t> serialize() const;
    [[nodiscard]] static std::optional<OpeningBook> parse(std::span<const std::uint8_t> bytes, std::string& why);

    // The score of `position` (or its mirror image) when the book holds it.
    [[nodiscard]] std::optional<int> find(const Position& position) const;
    // The most stones of a position in the book.
    [[nodiscard]] int depth() const { return depth_; }
    [[nodiscard]] std::size_t size() const { return packed_.size(); }

private:
    OpeningBook() = default;

    int depth_ = -1;
    std::vector<std::uint64_t> packed_;  // key << 8 | score + 128, ascending
};

struct OpeningBook::Loaded {
    std::optional<OpeningBook> book;
    std::string error;  // why there is no book, naming the file
};

}  // namespace vantoro::search
