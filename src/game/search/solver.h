// The exact value of a position: negamax with alpha-beta on null windows, bisecting on the score, with a
// transposition table, moves tried by the threats they make, moves that hand the other side a four left
// out, and an opening book for the first moves.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "game/search/position.h"
#include "game/search/transposition_table.h"

namespace vantoro::search {

class OpeningBook;

// Thrown out of a search whose stop flag was raised.
struct SearchStopped : std::runtime_error {
    SearchStopped() : std::runtime_error("search stopped") {}
};

class Solver {
public:
    static constexpr std::size_t kDefaultTableBytes = std::size_t{64} << 20;

    explicit Solver(std::size_t tableBytes = kDefaultTableBytes);

    // Looked up for positions of no more stones than the book holds; none means search alone.
    void setBook(std::shared_ptr<const OpeningBook> book) { book_ = std::move(book); }
    // Raised from another thread, ends the running search with SearchStopped.
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
    // Ends a search with SearchStopped once nodes() passes `limit` (0: no limit), so a bounded search
    // stops at the same point on every machine.
    void setNodeLimit(std::uint64_t limit) { nodeLimit_ = limit; }

    // The score of an undecided position (see Position): the best the side to move can force.
    [[nodiscard]] int solve(const Position& position);
    // The score of each column for the side to move; none for a full column.
    [[nodiscard]] std::array<std::optional<int>, Position::kWidth> analyze(const Position& position);

    struct Best {
        int score = 0;
        std::vector<int> columns;  // every column that keeps `score`, centre first
    };
    // The best moves of an undecided position.
    [[nodiscard]] Best best(const Position& position);

    [[nodiscard]] std::uint64_t nodes() const { return nodes_; }
    void resetNodes() { nodes_ = 0; }
    [[nodiscard]] const TranspositionTable& table() const { return table_; }
    // Forgets what earlier searches found, so the next one depends on its position alone.
    void clearTable();

    // Columns from the centre out: the usual best first, ties broken the same way everywhere.
    static constexpr std::array<int, Position::kWidth> kCentreFirst{3, 2, 4, 1, 5, 0, 6};

private:
    // The value of `position` when it lies within (alpha, beta); otherwise a bound on the right side. The
    // side to move must not be able to win at once.
    int negamax(const Position& position, int alpha, int beta);
    // Whether `position` (after one of the root's non-losing moves) is worth exactly `score` to its mover.
    bool scoresAtMost(const Position& position, int score);

    TranspositionTable table_;
    std::shared_ptr<const OpeningBook> book_;
    const std::atomic<bool>* stop_ = nullptr;
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
    bool tableUsed_ = false;
};

}  // namespace vantoro::search
