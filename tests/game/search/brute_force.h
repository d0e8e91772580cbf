// A plain minimax over a grid of cells that shares no code with the solver, as the oracle the solver's
// tests check against. Its tree grows fast with the empty cells: keep it to positions of 30 stones or more.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vantoro::search_test {

class BruteForce {
public:
    static constexpr int kWidth = 7;
    static constexpr int kHeight = 6;

    // The score of the position after `moves` (columns '1' to '7', legal and undecided), counted the
    // solver's way: 22 minus the stones the winner holds when it completes four, from the side to move.
    [[nodiscard]] int score(std::string_view moves);
    // The score of each column for the side to move, as the solver's analyze gives it.
    [[nodiscard]] std::array<std::optional<int>, kWidth> analyze(std::string_view moves);

private:
    // Cells column by column, bottom first: '.' empty, 'a' the first player's, 'b' the second's.
    struct Grid {
        std::string cells = std::string(std::size_t{kWidth} * kHeight, '.');
        int stones = 0;

        [[nodiscard]] int height(int column) const;
        // Drops the mover's stone into `column`; whether it completes four.
        bool drop(int column);
        void lift(int column);
    };

    static Grid gridOf(std::string_view moves);
    // The score of `column` for the side to move; the column must have room.
    int columnScore(Grid& grid, int column);
    int negamax(Grid& grid);

    std::unordered_map<std::string, int> memo_;
};

}  // namespace vantoro::search_test
