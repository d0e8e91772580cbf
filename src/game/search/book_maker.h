// Makes the opening book: the exact scores of every position the perfect level meets in its first `depth`
// stones, whichever side it plays. At each of its turns it plays the centre-most best move, so the book
// follows that one move and every reply to it; beside those, the empty board and each first move, so the
// first move can be analysed at once. Search alone would take minutes for the first moves of a game. The
// book's depth is `depth` + 1: it also holds the move chosen at each of the deepest turns, so the level
// finds its move there in the book too.
#pragma once

#include <cstddef>
#include <functional>

#include "game/search/opening_book.h"

namespace vantoro::search {

struct BookProgress {
    int depth;         // stones of the positions being solved
    std::size_t done;  // of this depth
    std::size_t total;
};

// `threads` solvers of `tableBytes` each; `progress` is called now and then from the calling thread, and
// `checkpoint` with the book so far after each number of stones, so a long run can be cut short.
[[nodiscard]] OpeningBook makeBook(int depth, unsigned threads, std::size_t tableBytes,
                                   const std::function<void(const BookProgress&)>& progress = {},
                                   const std::function<void(const OpeningBook&)>& checkpoint = {});

}  // namespace vantoro::search
