// OpeningBook::parse on arbitrary bytes: whatever it accepts is written back byte for byte, holds the
// entries its size says, and answers lookups; whatever it refuses comes with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "game/search/opening_book.h"
#include "game/search/position.h"

namespace {

using vantoro::fuzz::require;
using vantoro::search::OpeningBook;
using vantoro::search::Position;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string why;
    const auto book = OpeningBook::parse(bytes, why);
    if (!book) {
        require(!why.empty(), "a book refused without a reason");
        return 0;
    }
    require(book->serialize() == bytes, "a parsed book serializes to other bytes");
    require(book->size() == (size - 32) / 8, "a book of another size than its bytes");
    require(book->depth() >= 0 && book->depth() <= Position::kCells, "a depth past the grid");
    // Lookups along a game of 41 moves in which no move completes four: a position of every depth.
    Position p;
    for (const char ch : std::string_view("73146244523546544573752365233776672261111")) {
        if (const auto score = book->find(p)) require(*score >= -21 && *score <= 21, "a score past any game");
        p.play(ch - '1');
    }
    return 0;
}
