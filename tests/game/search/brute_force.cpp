/*
 * Scores positions by searching to the end of the game on a single grid changed in place. gridOf
 * replays the moves; columnScore drops a stone, negates what negamax finds for the other side, and
 * lifts the stone again. Results stay in memo_ between calls, since a score depends on the cells
 * alone.
 */
#include "brute_force.h"

#include <algorithm>
#include <stdexcept>

namespace vantoro::search_test {

int BruteForce::Grid::height(int column) const {
    int h = 0;
    while (h < kHeight && cells[static_cast<std::size_t>(column) * kHeight + static_cast<std::size_t>(h)] != '.') ++h;
    return h;
}

// The column must have room: in a full one the row would be 6, an index past that column's cells.
// The stone stays down even when it completes four.
bool BruteForce::Grid::drop(int column) {
    const int row = height(column);
    const char stone = stones % 2 == 0 ? 'a' : 'b';
    cells[static_cast<std::size_t>(column) * kHeight + static_cast<std::size_t>(row)] = stone;
    ++stones;
    auto at = [&](int c, int r) {
        return c >= 0 && c < kWidth && r >= 0 && r < kHeight &&
               cells[static_cast<std::size_t>(c) * kHeight + static_cast<std::size_t>(r)] == stone;
    };
    // The run through the new stone in each direction, counting both ways from it.
    for (const auto& [dc, dr] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
        int run = 1;
        for (int k = 1; at(column + k * dc, row + k * dr); ++k) ++run;
        for (int k = 1; at(column - k * dc, row - k * dr); ++k) ++run;
        if (run >= 4) return true;
    }
    return false;
}

void BruteForce::Grid::lift(int column) {
    cells[static_cast<std::size_t>(column * kHeight + height(column) - 1)] = '.';
    --stones;
}

BruteForce::Grid BruteForce::gridOf(std::string_view moves) {
    Grid grid;
    for (const char ch : moves) {
        const int column = ch - '1';
        // The order matters: height needs a column in range, and drop, which plays the move, needs
        // a free cell.
        if (column < 0 || column >= kWidth || grid.height(column) == kHeight || grid.drop(column))
            throw std::invalid_argument("not a legal undecided position: " + std::string(moves));
    }
    return grid;
}

int BruteForce::columnScore(Grid& grid, int column) {
    // The mover's stones once this one is down.
    const int moverStones = grid.stones / 2 + 1;
    // Stays 0 when the last cell fills without a four. With 35 stones down the mover holds 17, so
    // a four now scores 22 - 18 = 4.
    int value = 0;
    if (grid.drop(column))
        value = 22 - moverStones;
    else if (grid.stones < kWidth * kHeight)
        value = -negamax(grid);
    grid.lift(column);
    return value;
}

int BruteForce::negamax(Grid& grid) {
    if (const auto known = memo_.find(grid.cells); known != memo_.end()) return known->second;
    // A four now is worth the most any move can be: nothing else need be tried.
    const int winNow = 22 - (grid.stones / 2 + 1);
    int best = -100;
    for (int c = 0; c < kWidth && best < winNow; ++c)
        if (grid.height(c) < kHeight) best = std::max(best, columnScore(grid, c));
    // Each columnScore has lifted its stone, so the cells are again the key looked up at the
    // start.
    memo_.emplace(grid.cells, best);
    return best;
}

int BruteForce::score(std::string_view moves) {
    Grid grid = gridOf(moves);
    if (grid.stones == kWidth * kHeight) throw std::invalid_argument("a full grid is decided");
    return negamax(grid);
}

std::array<std::optional<int>, BruteForce::kWidth> BruteForce::analyze(std::string_view moves) {
    Grid grid = gridOf(moves);
    std::array<std::optional<int>, kWidth> scores;
    // A full column keeps its empty optional.
    for (int c = 0; c < kWidth; ++c)
        if (grid.height(c) < kHeight) scores[static_cast<std::size_t>(c)] = columnScore(grid, c);
    return scores;
}

}  // namespace vantoro::search_test
