// Positions for the search tests: drawn on a grid, played at random from a seed, and seen in a mirror.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/search/position.h"
#include "platform/engine/random.h"

namespace vantoro::search_test {

// A position drawn top row first: 'x' the side to move's stones, 'o' the other side's, '.' empty.
[[nodiscard]] search::Position fromRows(const std::array<std::string_view, search::Position::kHeight>& rows);

// Columns '1' to '7' of a legal, undecided position of `stones` stones (at most 41), each move drawn from
// `random` among those that do not complete four.
[[nodiscard]] std::string randomMoves(Random& random, int stones);

// The same moves seen in a mirror: column c as column 8 - c; other characters stay.
[[nodiscard]] std::string mirrorMoves(std::string_view moves);

}  // namespace vantoro::search_test
