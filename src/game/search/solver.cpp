#include "game/search/solver.h"

#include "game/search/opening_book.h"

namespace vantoro::search {

namespace {

constexpr int kCells = Position::kCells;
constexpr int kMin = Position::kMinScore;
constexpr int kMax = Position::kMaxScore;

// Table values: an upper bound u is stored as u - kMin + 1 (1 .. 37), a lower bound l as
// l + kMax - 2 * kMin + 2 (38 .. 73); 0 is an empty entry.
constexpr int kLowerBase = kMax - kMin + 1;

// The score of a win with the side to move's next stone.
constexpr int winNow(int moves) { return (kCells + 1 - moves) / 2; }

// Up to seven moves sorted by score, the best handed out first; of equal scores, the one added last.
class MoveSorter {
public:
    void add(Bitboard move, int score) {
        int at = size_++;
        for (; at > 0 && entries_[at - 1].score > score; --at) entries_[at] = entries_[at - 1];
        entries_[at] = {move, score};
    }
    Bitboard next() { return size_ > 0 ? entries_[--size_].move : 0; }

private:
    struct Entry {
        Bitboard move;
        int score;
    };
    std::array<Entry, Position::kWidth> entries_{};
    int size_ = 0;
};

}  // namespace

Solver::Solver(std::size_t tableBytes) : table_(tableBytes) {}

void Solver::clearTable() {
    // A table no search has written to is still empty, and clearing it would touch all of its memory.
    if (!tableUsed_) return;
    table_.clear();
    tableUsed_ = false;
}

int Solver::negamax(const Position& p, int alpha, int beta) {
    if ((++nodes_ & 0xFFF) == 0 &&
        ((stop_ && stop_->load(std::memory_order_relaxed)) || (nodeLimit_ != 0 && nodes_ > nodeLimit_)))
        throw SearchStopped();

    const Bitboard open = p.nonLosingMoves();
    if (open == 0) return -(kCells - p.moves()) / 2;  // the other side completes four next
    if (p.moves() >= kCells - 2) return 0;            // neither side can complete four any more

    // Neither side wins at once: the side to move loses at best with the other's next-but-one stone...
    const int lowest = -(kCells - 2 - p.moves()) / 2;
    if (alpha < lowest) {
        alpha = lowest;
        if (alpha >= beta) return alpha;
    }
    // ...and wins at best with its own next-but-one stone.
    const int highest = (kCells - 1 - p.moves()) / 2;
    if (beta > highest) {
        beta = highest;
        if (alpha >= beta) return beta;
    }

    const std::uint64_t key = p.key();
    if (const int stored = table_.get(key)) {
        if (stored > kLowerBase) {
            const int lower = stored + 2 * kMin - kMax - 2;
            if (alpha < lower) {
                alpha = lower;
                if (alpha >= beta) return alpha;
            }
        } else {
            const int upper = stored + kMin - 1;
            if (beta > upper) {
                beta = upper;
                if (alpha >= beta) return beta;
            }
        }
    }
    if (book_ && p.moves() <= book_->depth())
        if (const auto known = book_->find(p)) return *known;

    MoveSorter sorter;
    for (auto c = kCentreFirst.rbegin(); c != kCentreFirst.rend(); ++c)
        if (const Bitboard move = open & Position::columnMask(*c)) sorter.add(move, p.threatsAfter(move));

    while (const Bitboard move = sorter.next()) {
        Position child = p;
        child.playMove(move);
        const int score = -negamax(child, -beta, -alpha);
        if (score >= beta) {
            table_.put(key, static_cast<std::uint8_t>(score + kMax - 2 * kMin + 2));
            return score;
        }
        if (score > alpha) alpha = score;
    }
    table_.put(key, static_cast<std::uint8_t>(alpha - kMin + 1));
    return alpha;
}

int Solver::solve(const Position& p) {
    if (p.canWinNext()) return winNow(p.moves());
    if (p.moves() >= kCells - 1) return 0;  // the last cell cannot complete four: it was no winning move
    int low = -(kCells - p.moves()) / 2;
    int high = (kCells + 1 - p.moves()) / 2;
    tableUsed_ = true;
    // Null windows, nearer to 0 first: most positions are close to a draw, and small windows are cheap.
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (middle <= 0 && low / 2 < middle)
            middle = low / 2;
        else if (middle >= 0 && high / 2 > middle)
            middle = high / 2;
        const int r = negamax(p, middle, middle + 1);
        if (r <= middle)
            high = r;
        else
            low = r;
    }
    return low;
}

std::array<std::optional<int>, Position::kWidth> Solver::analyze(const Position& p) {
    std::array<std::optional<int>, Position::kWidth> scores;
    for (int c = 0; c < Position::kWidth; ++c) {
        if (!p.canPlay(c)) continue;
        if (p.isWinningMove(c)) {
            scores[static_cast<std::size_t>(c)] = winNow(p.moves());
            continue;
        }
        Position child = p;
        child.play(c);
        scores[static_cast<std::size_t>(c)] = child.moves() == kCells ? 0 : -solve(child);
    }
    return scores;
}

bool Solver::scoresAtMost(const Position& p, int score) {
    if (p.moves() == kCells) return score >= 0;
    if (book_ && p.moves() <= book_->depth())
        if (const auto known = book_->find(p)) return *known <= score;
    tableUsed_ = true;
    return negamax(p, score, score + 1) <= score;
}

Solver::Best Solver::best(const Position& p) {
    Best best;
    const Bitboard open = p.possible();
    if (p.canWinNext()) {
        best.score = winNow(p.moves());
        for (const int c : kCentreFirst)
            if (p.canPlay(c) && p.isWinningMove(c)) best.columns.push_back(c);
        return best;
    }
    const Bitboard safe = p.nonLosingMoves();
    if (safe == 0) {
        // Every move loses at once; a block of one of the threats at least looks like a defence.
        best.score = -(kCells - p.moves()) / 2;
        const Bitboard blocks = open & Position::winningCells(p.otherSide(), p.sideToMove() | p.otherSide());
        for (const int c : kCentreFirst)
            if ((blocks & Position::columnMask(c)) != 0) best.columns.push_back(c);
        if (best.columns.empty())
            for (const int c : kCentreFirst)
                if (p.canPlay(c)) best.columns.push_back(c);
        return best;
    }
    if (const auto known = book_ ? book_->find(p) : std::nullopt) {
        // The book holds a best move of each position it was made through; take those it holds.
        best.score = *known;
        for (const int c : kCentreFirst) {
            const Bitboard move = safe & Position::columnMask(c);
            if (move == 0) continue;
            Position child = p;
            child.playMove(move);
            if (const auto after = book_->find(child); after && -*after == best.score) best.columns.push_back(c);
        }
        if (!best.columns.empty()) return best;
    }
    best.score = solve(p);
    for (const int c : kCentreFirst) {
        const Bitboard move = safe & Position::columnMask(c);
        if (move == 0) continue;
        Position child = p;
        child.playMove(move);
        // No child is worth more than best.score to us, so one worth no less to us is worth exactly it.
        if (scoresAtMost(child, -best.score)) best.columns.push_back(c);
    }
    return best;
}

}  // namespace vantoro::search
