/*
 * Turns a level into a column. Random and Easy look at the board directly, Medium and Hard score
 * the open columns with BoundedSearch and pass them to pickNearBest, and Perfect asks the caller's
 * Solver. Ties and near-ties are settled by drawing from the caller's Random. quickColumn gives an
 * answer without search or chance. The text functions turn levels into names and a solver score
 * into a count of moves.
 */
#include "game/search/levels.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <vector>

#include "common/texts.h"
#include "game/search/solver.h"

namespace vantoro::search {

namespace {

// Both arrays are indexed by the Level's numeric value, so their order must follow the enum.
constexpr std::array<std::string_view, 5> kKeys{"random", "easy", "medium", "hard", "perfect"};
constexpr std::array<std::string_view, 5> kTitles{"Random", "Easy", "Medium", "Hard", "Perfect"};

std::vector<int> openColumns(const Position& p) {
    std::vector<int> columns;
    for (int c = 0; c < Position::kWidth; ++c)
        if (p.canPlay(c)) columns.push_back(c);
    return columns;
}

// Needs at least one column.
int pick(const std::vector<int>& columns, Random& random) {
    return columns[static_cast<std::size_t>(random.range(0, static_cast<int>(columns.size())))];
}

// The one column holding a bit of `cells`, the most central first; -1 when none does.
int columnOf(Bitboard cells) {
    for (const int c : Solver::kCentreFirst)
        if ((cells & Position::columnMask(c)) != 0) return c;
    return -1;
}

// A bounded negamax on a heuristic: a win is worth more the sooner it comes, and a position the search
// stops short of is judged by the cells each side threatens and the stones in the middle columns.
class BoundedSearch {
public:
    explicit BoundedSearch(const std::atomic<bool>* stop) : stop_(stop) {}

    // Scores of each open column for the side to move, searched `depth` plies deep.
    std::array<std::optional<int>, Position::kWidth> rootScores(const Position& p, int depth) {
        std::array<std::optional<int>, Position::kWidth> scores;
        for (int c = 0; c < Position::kWidth; ++c) {
            // A full column keeps its empty optional, which pickNearBest skips.
            if (!p.canPlay(c)) continue;
            if (p.isWinningMove(c)) {
                // The same scale as in negamax: with 10 stones down, a win now scores 99990 and
                // one a move later, from 12 stones, 99988.
                scores[static_cast<std::size_t>(c)] = kWin - p.moves();
                continue;
            }
            Position child = p;
            child.play(c);
            // A move that fills the board is settled as a draw here, since negamax takes a side
            // with no safe move as lost. The window is fully open for each column because
            // pickNearBest compares exact scores; a narrowed one would give mere bounds for the
            // weaker columns.
            scores[static_cast<std::size_t>(c)] =
                child.moves() == Position::kCells ? 0 : -negamax(child, depth - 1, -kInfinity, kInfinity);
        }
        return scores;
    }

private:
    // Far above what evaluate can reach, which is a few hundred at most, so a forced result
    // outweighs any heuristic score.
    static constexpr int kWin = 100000;
    static constexpr int kInfinity = std::numeric_limits<int>::max() / 2;

    // Seen from the side to move, as negamax needs. Two threatened cells against one, and one
    // stone more in the middle column, give 8 * 1 + 3 = 11.
    static int evaluate(const Position& p) {
        const Bitboard mask = p.sideToMove() | p.otherSide();
        const int mine = std::popcount(Position::winningCells(p.sideToMove(), mask));
        const int theirs = std::popcount(Position::winningCells(p.otherSide(), mask));
        const Bitboard middle = Position::columnMask(3);
        const Bitboard nearMiddle = Position::columnMask(2) | Position::columnMask(4);
        const int centre = 3 * (std::popcount(p.sideToMove() & middle) - std::popcount(p.otherSide() & middle)) +
                           (std::popcount(p.sideToMove() & nearMiddle) - std::popcount(p.otherSide() & nearMiddle));
        return 8 * (mine - theirs) + centre;
    }

    int negamax(const Position& p, int depth, int alpha, int beta) {
        // Polled once in 1024 nodes to keep the atomic read cheap; the exception leaves the whole
        // recursion at once.
        if ((++nodes_ & 0x3FF) == 0 && stop_ && stop_->load(std::memory_order_relaxed)) throw SearchStopped();
        // The wins, losses and draws come before the depth test, so even at depth 0 a four that
        // can be completed now, or no longer be prevented, is seen and not merely estimated.
        if (p.canWinNext()) return kWin - p.moves();
        const Bitboard safe = p.nonLosingMoves();
        // Each move lets the other side win with one stone more on the board, hence the extra 1:
        // from 10 stones this is -99989, the negated score of a win from 11.
        if (safe == 0) return -(kWin - p.moves() - 1);
        // With two cells left, no win now and a safe move to play, neither of the last stones
        // completes a four.
        if (p.moves() >= Position::kCells - 2) return 0;
        if (depth <= 0) return evaluate(p);
        int best = -kInfinity;
        std::array<std::pair<int, Bitboard>, Position::kWidth> ordered{};
        int count = 0;
        // Trying the most threatening moves first makes cutoffs come sooner. The sort is stable,
        // so equal moves stay centre first.
        for (const int c : Solver::kCentreFirst)
            if (const Bitboard move = safe & Position::columnMask(c)) ordered[count++] = {p.threatsAfter(move), move};
        std::stable_sort(ordered.begin(), ordered.begin() + count,
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (int i = 0; i < count; ++i) {
            Position child = p;
            child.playMove(ordered[static_cast<std::size_t>(i)].second);
            const int score = -negamax(child, depth - 1, -beta, -alpha);
            best = std::max(best, score);
            alpha = std::max(alpha, score);
            if (alpha >= beta) break;
        }
        return best;
    }

    const std::atomic<bool>* stop_;
    std::uint64_t nodes_ = 0;
};

// Among the columns scoring within `margin` of the best, one drawn from `random`.
int pickNearBest(const std::array<std::optional<int>, Position::kWidth>& scores, int margin, Random& random) {
    int best = std::numeric_limits<int>::min();
    for (const auto& s : scores)
        if (s) best = std::max(best, *s);
    // With a best score of 11 and a margin of 6, columns scoring 5 or more stay in. At least one
    // column must be open, or there is nothing to pick.
    std::vector<int> near;
    for (const int c : Solver::kCentreFirst)
        if (scores[static_cast<std::size_t>(c)] && *scores[static_cast<std::size_t>(c)] >= best - margin)
            near.push_back(c);
    // A lone candidate is returned without a draw, so `random` does not advance.
    return near.size() == 1 ? near.front() : pick(near, random);
}

}  // namespace

std::string_view levelKey(Level level) { return kKeys[static_cast<std::size_t>(level)]; }
std::string_view levelTitle(Level level) { return kTitles[static_cast<std::size_t>(level)]; }

std::optional<Level> levelFromKey(std::string_view key) {
    for (const Level level : kLevels)
        if (levelKey(level) == key) return level;
    return std::nullopt;
}

std::string levelKeyList() {
    std::string list;
    for (const Level level : kLevels) {
        if (!list.empty()) list += ", ";
        list += levelKey(level);
    }
    return list;
}

int chooseColumn(Level level, const Position& p, Random& random, Solver* solver, const std::atomic<bool>* stop) {
    switch (level) {
        case Level::Random: return pick(openColumns(p), random);
        case Level::Easy: {
            const Bitboard mask = p.sideToMove() | p.otherSide();
            // The win is tested before the block, since completing a four ends the game. Against
            // two open threats only the more central one is blocked.
            if (const int win = columnOf(Position::winningCells(p.sideToMove(), mask) & p.possible()); win >= 0)
                return win;
            if (const int block = columnOf(Position::winningCells(p.otherSide(), mask) & p.possible()); block >= 0)
                return block;
            return pick(openColumns(p), random);
        }
        case Level::Medium:
            // Shallow, and loose about which of the moves worth about as much it plays; but a win later scores
            // within that margin of a win now, and a four it can complete now is never passed over.
            return pickNearBest(BoundedSearch(stop).rootScores(p, kMediumDepth), p.canWinNext() ? 0 : 6, random);
        case Level::Hard: return pickNearBest(BoundedSearch(stop).rootScores(p, kHardDepth), 0, random);
        case Level::Perfect: {
            solver->setStopFlag(stop);
            const Solver::Best best = solver->best(p);
            return best.columns.size() == 1 ? best.columns.front() : pick(best.columns, random);
        }
    }
    // Reached only by a value outside the enum, which then plays like Random.
    return pick(openColumns(p), random);
}

int quickColumn(const Position& p) {
    const Bitboard mask = p.sideToMove() | p.otherSide();
    if (const int win = columnOf(Position::winningCells(p.sideToMove(), mask) & p.possible()); win >= 0) return win;
    // The block needs no step of its own: when the other side threatens a four, a move elsewhere
    // would hand it over and so is not among the safe ones. If no move is safe, the most central
    // open column is played.
    if (const Bitboard safe = p.nonLosingMoves(); safe != 0) return columnOf(safe);
    return columnOf(p.possible());
}

// A score s above 0 means the winner completes its four with its own stone number 22 - s on the 42
// cells. At 6 stones a score of 18 gives 22 - 18 - 3 = 1, a win with this move.
int movesToEnd(int score, int stonesPlayed) {
    // The side to move has played stonesPlayed / 2 stones, the other side the rest.
    if (score > 0) return (Position::kCells / 2 + 1 - score) - stonesPlayed / 2;
    // Here the other side wins, so its stones are subtracted, rounded up because it has one more
    // when the count is odd: at 7 stones a score of -17 gives 22 - 17 - 4 = 1.
    if (score < 0) return (Position::kCells / 2 + 1 + score) - (stonesPlayed + 1) / 2;
    return 0;
}

std::string describeScore(int score, int stonesPlayed) {
    if (score == 0) return texts::tr("draw");
    const std::string n = std::to_string(movesToEnd(score, stonesPlayed));
    return texts::tr(score > 0 ? "wins in {}" : "loses in {}", {n});
}

}  // namespace vantoro::search
