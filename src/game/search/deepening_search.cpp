#include "game/search/deepening_search.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "game/search/solver.h"

namespace vantoro::search {

namespace {

// A win is worth more the fewer stones the board holds when it comes; every heuristic value lies far below.
constexpr int kWin = 100000;
constexpr int kInfinity = std::numeric_limits<int>::max() / 2;
constexpr int kProvenWin = kWin - Position::kCells;
// About 2 MiB: enough to carry the best moves from one depth to the next within a hint's budget.
constexpr std::size_t kTableEntries = 131'071;

// How an entry's value bounds the position's; 0 is an empty entry.
enum Bound : std::uint8_t { kExact = 1, kLower, kUpper };

// Thrown when the budget is spent; caught at the root, which keeps the deepest finished answer.
struct BudgetSpent {};

// Rows 1, 3 and 5 counted from the bottom, and rows 2, 4 and 6.
constexpr Bitboard kBottomRow = 0x0040810204081ULL;
constexpr Bitboard kOddRows = kBottomRow | (kBottomRow << 2) | (kBottomRow << 4);
constexpr Bitboard kEvenRows = kOddRows << 1;

// As the grid fills up, the side that began tends to get the cells of the odd rows and the other side those
// of the even rows, so a cell a side threatens counts only in its own rows, where the other side cannot
// wait it out. Stones in the middle columns, which take part in the most lines, tip the balance.
int evaluate(const Position& p) {
    const Bitboard mask = p.sideToMove() | p.otherSide();
    const bool moverBegan = p.moves() % 2 == 0;
    const Bitboard moverRows = moverBegan ? kOddRows : kEvenRows;
    const Bitboard otherRows = moverBegan ? kEvenRows : kOddRows;
    const int threats = std::popcount(Position::winningCells(p.sideToMove(), mask) & moverRows) -
                        std::popcount(Position::winningCells(p.otherSide(), mask) & otherRows);
    const Bitboard middle = Position::columnMask(3);
    const Bitboard nearMiddle = Position::columnMask(2) | Position::columnMask(4);
    const int centre = 3 * (std::popcount(p.sideToMove() & middle) - std::popcount(p.otherSide() & middle)) +
                       (std::popcount(p.sideToMove() & nearMiddle) - std::popcount(p.otherSide() & nearMiddle));
    return 8 * threats + centre;
}

// The most central column holding a bit of `cells`, which holds one.
int columnOf(Bitboard cells) {
    for (const int c : Solver::kCentreFirst)
        if ((cells & Position::columnMask(c)) != 0) return c;
    return -1;
}

}  // namespace

DeepeningSearch::DeepeningSearch(const std::atomic<bool>* stop) : stop_(stop) {}

int DeepeningSearch::orderedMoves(const Position& p, Bitboard safe, int first,
                                  std::array<int, Position::kWidth>& out) const {
    std::array<std::pair<int, int>, Position::kWidth> scored{};
    int count = 0;
    for (const int c : Solver::kCentreFirst) {
        const Bitboard move = safe & Position::columnMask(c);
        if (move == 0) continue;
        scored[static_cast<std::size_t>(count++)] = {c == first ? kInfinity : p.threatsAfter(move), c};
    }
    std::stable_sort(scored.begin(), scored.begin() + count,
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = scored[static_cast<std::size_t>(i)].second;
    return count;
}

int DeepeningSearch::negamax(const Position& p, int depth, int alpha, int beta) {
    if (nodes_ == budget_) throw BudgetSpent();
    ++nodes_;
    if ((nodes_ & 0x3FF) == 0 && stop_ && stop_->load(std::memory_order_relaxed)) throw SearchStopped();
    if (p.canWinNext()) return kWin - p.moves() - 1;
    const Bitboard safe = p.nonLosingMoves();
    if (safe == 0) return -(kWin - p.moves() - 2);
    if (p.moves() >= Position::kCells - 2) return 0;
    if (depth <= 0) return evaluate(p);

    const std::uint64_t key = p.key();
    Entry& entry = slot(key);
    int first = -1;
    if (entry.key == key) {
        first = entry.move;
        if (entry.depth >= depth) {
            if (entry.bound == kExact) return entry.value;
            if (entry.bound == kLower && entry.value >= beta) return entry.value;
            if (entry.bound == kUpper && entry.value <= alpha) return entry.value;
        }
    }

    std::array<int, Position::kWidth> moves{};
    const int count = orderedMoves(p, safe, first, moves);
    const int alphaIn = alpha;
    int best = -kInfinity;
    int bestMove = moves[0];
    for (int i = 0; i < count; ++i) {
        const int c = moves[static_cast<std::size_t>(i)];
        Position child = p;
        child.play(c);
        const int value = -negamax(child, depth - 1, -beta, -alpha);
        if (value > best) {
            best = value;
            bestMove = c;
        }
        alpha = std::max(alpha, value);
        if (alpha >= beta) break;
    }
    entry = {key, best, static_cast<std::int8_t>(depth), best >= beta ? kLower : (best <= alphaIn ? kUpper : kExact),
             static_cast<std::int16_t>(bestMove)};
    return best;
}

DeepeningSearch::Result DeepeningSearch::bestMove(const Position& p, std::uint64_t nodeBudget) {
    Result result;
    const Bitboard mask = p.sideToMove() | p.otherSide();
    if (const Bitboard wins = Position::winningCells(p.sideToMove(), mask) & p.possible(); wins != 0) {
        result.column = columnOf(wins);
        return result;
    }
    Bitboard safe = p.nonLosingMoves();
    if (safe == 0) safe = p.possible();

    table_.assign(kTableEntries, Entry{});
    nodes_ = 0;
    budget_ = nodeBudget;
    std::array<int, Position::kWidth> moves{};
    int count = orderedMoves(p, safe, -1, moves);
    result.column = moves[0];
    const int maxDepth = Position::kCells - p.moves();
    try {
        for (int depth = 1; depth <= maxDepth; ++depth) {
            int alpha = -kInfinity;
            int best = moves[0];
            for (int i = 0; i < count; ++i) {
                const int c = moves[static_cast<std::size_t>(i)];
                Position child = p;
                child.play(c);
                const int value = -negamax(child, depth - 1, -kInfinity, -alpha);
                if (value > alpha) {
                    alpha = value;
                    best = c;
                    // Later at this depth, a move that beats the first is better than the shallower answer.
                    if (i > 0) result = {best, depth, nodes_};
                }
            }
            result = {best, depth, nodes_};
            if (alpha >= kProvenWin || alpha <= -kProvenWin) break;
            count = orderedMoves(p, safe, best, moves);
        }
    } catch (const BudgetSpent&) {
        result.nodes = nodes_;
    }
    return result;
}

}  // namespace vantoro::search
