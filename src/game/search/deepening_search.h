// The best move a search can find where the exact value is out of reach, early in a game the book does
// not know: alpha-beta on a heuristic, one ply deeper at a time, bounded by nodes rather than time so that
// a position gets the same move on every machine.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "game/search/position.h"

namespace vantoro::search {

class DeepeningSearch {
public:
    struct Result {
        int column = -1;
        int depth = 0;  // plies of the deepest search the column comes from
        std::uint64_t nodes = 0;
    };

    // `stop`, raised from another thread, ends a search with SearchStopped.
    explicit DeepeningSearch(const std::atomic<bool>* stop = nullptr);

    // The best column for the side to move in `position` (undecided) that the search finds within
    // `nodeBudget` nodes: a win at once, else of the moves that hand the other side no four (of all, when
    // each does) the deepest search's choice. Of moves worth the same it keeps the one tried first: the
    // shallower search's choice, then the move that threatens the most cells, then the most central.
    [[nodiscard]] Result bestMove(const Position& position, std::uint64_t nodeBudget);

private:
    struct Entry {
        std::uint64_t key = 0;
        std::int32_t value = 0;
        std::int8_t depth = -1;
        std::uint8_t bound = 0;
        std::int16_t move = -1;  // the column that did best, tried first next time
    };

    int negamax(const Position& position, int depth, int alpha, int beta);
    // The position's moves that hand the other side no four, the most promising first.
    int orderedMoves(const Position& position, Bitboard safe, int first, std::array<int, Position::kWidth>& out) const;
    Entry& slot(std::uint64_t key) { return table_[key % table_.size()]; }

    const std::atomic<bool>* stop_;
    std::vector<Entry> table_;
    std::uint64_t nodes_ = 0;
    std::uint64_t budget_ = 0;
};

}  // namespace vantoro::search
