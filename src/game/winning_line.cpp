/*
 * Looks along each direction in turn, stepping back from the last stone to the start of its run
 * and then forward to collect it. Runs that are long enough are merged into one sorted list.
 */
#include "game/winning_line.h"

#include <algorithm>
#include <array>

namespace vantoro {

std::vector<BoardCell> winningLine(BoardCell last, const LineRules& rules,
                                   const std::function<bool(BoardCell)>& owned) {
    auto inside = [&](BoardCell c) {
        return c.column >= 0 && c.row >= 0 && c.column < rules.columns && c.row < rules.rows;
    };
    auto mine = [&](BoardCell c) { return inside(c) && owned(c); };
    std::vector<BoardCell> cells;
    if (!mine(last)) return cells;

    struct Step {
        std::int32_t dc, dr;
    };
    constexpr std::array<Step, 4> kDirections{Step{1, 0}, Step{0, 1}, Step{1, 1}, Step{1, -1}};
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        // The two straight directions fill indices 0 and 1 of the table, so stopping at 2 leaves
        // out both diagonals.
        if (d >= 2 && !rules.diagonals) break;
        const Step s = kDirections[d];
        BoardCell from = last;
        while (mine({from.column - s.dc, from.row - s.dr})) from = {from.column - s.dc, from.row - s.dr};
        std::vector<BoardCell> run;
        for (BoardCell c = from; mine(c); c = {c.column + s.dc, c.row + s.dr}) run.push_back(c);
        if (static_cast<std::int32_t>(run.size()) >= rules.length) cells.insert(cells.end(), run.begin(), run.end());
    }
    // Crossing runs share the last stone: two runs of 4 give 8 entries for 7 cells. Sorting first
    // puts equal cells side by side, as std::unique needs.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

}  // namespace vantoro
