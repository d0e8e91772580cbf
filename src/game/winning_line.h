// The cells of the line a winning move completes, read from the grid itself, so the marks on the board
// never depend on how the winner check found the line.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vantoro {

struct BoardCell {
    std::int32_t column = 0;
    std::int32_t row = 0;  // row 0 at the top, as the match's grid counts
    friend bool operator==(const BoardCell&, const BoardCell&) = default;
    // Column by column, each from the top.
    friend bool operator<(const BoardCell& a, const BoardCell& b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    }
};

struct LineRules {
    std::int32_t columns = 7;
    std::int32_t rows = 6;
    std::int32_t length = 4;  // stones in a row that win
    bool diagonals = true;
};

// Every cell of each run of at least `rules.length` stones of one side through `last`, where `owned`
// says which cells hold that side's stones; sorted, each cell once; empty when no run is long enough.
[[nodiscard]] std::vector<BoardCell> winningLine(BoardCell last, const LineRules& rules,
                                                 const std::function<bool(BoardCell)>& owned);

}  // namespace vantoro
