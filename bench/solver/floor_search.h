// The floor the solver is measured against: alpha-beta negamax and nothing more. No table, the columns
// tried left to right, every move searched (none left out for handing the other side a four), and a win
// seen only when a move completes four. It counts its own nodes and gives up past a cap, so a position
// too hard for it ends as capped instead of running for hours.
#pragma once

#include <cstdint>
#include <optional>

#include "game/search/position.h"

namespace vantoro::bench {

class FloorSearch {
public:
    explicit FloorSearch(std::uint64_t nodeCap) : nodeCap_(nodeCap) {}

    // The score of an undecided position, as Solver::solve gives it; none when the search passed the cap.
    [[nodiscard]] std::optional<int> solve(const search::Position& position);

    // The nodes of the last solve(): the cap when it gave up.
    [[nodiscard]] std::uint64_t nodes() const { return nodes_; }

private:
    struct Capped {};

    int negamax(const search::Position& position, int alpha, int beta);

    std::uint64_t nodeCap_;
    std::uint64_t nodes_ = 0;
};

}  // namespace vantoro::bench
