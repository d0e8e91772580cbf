#include "floor_search.h"

namespace vantoro::bench {

namespace {

using search::Position;

constexpr int kCells = Position::kCells;

}  // namespace

std::optional<int> FloorSearch::solve(const Position& position) {
    nodes_ = 0;
    try {
        // A window wider than any score, so the one search gives the exact value.
        return negamax(position, -kCells, kCells);
    } catch (const Capped&) {
        nodes_ = nodeCap_;
        return std::nullopt;
    }
}

int FloorSearch::negamax(const Position& p, int alpha, int beta) {
    if (++nodes_ > nodeCap_) throw Capped{};
    for (int c = 0; c < Position::kWidth; ++c) {
        if (!p.canPlay(c)) continue;
        // Completing four is the best any move can do, so it ends the node.
        if (p.isWinningMove(c)) return (kCells + 1 - p.moves()) / 2;
        Position child = p;
        child.play(c);
        const int score = child.moves() == kCells ? 0 : -negamax(child, -beta, -alpha);
        if (score >= beta) return score;
        if (score > alpha) alpha = score;
    }
    return alpha;
}

}  // namespace vantoro::bench
