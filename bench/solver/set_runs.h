// Each searcher over a set of positions, one position at a time: its time, nodes and score for each.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "position_set.h"

namespace vantoro::search {
class OpeningBook;
}

namespace vantoro::bench {

struct SearchRun {
    std::vector<double> seconds;
    std::vector<std::uint64_t> nodes;        // at least the cap for a search stopped at it
    std::vector<std::optional<int>> scores;  // none for a search stopped at its cap

    [[nodiscard]] int capped() const;
};

// The game's Solver, with `book` when there is one and stopped past `nodeLimit` nodes. Every position
// starts from a fresh table, made outside the timing, so a figure does not hang on the order of the set.
[[nodiscard]] SearchRun runSolver(const std::vector<SetPosition>& set,
                                  const std::shared_ptr<const search::OpeningBook>& book, std::uint64_t nodeLimit);
// The floor, capped at `nodeCap` nodes a position.
[[nodiscard]] SearchRun runFloor(const std::vector<SetPosition>& set, std::uint64_t nodeCap);

}  // namespace vantoro::bench
