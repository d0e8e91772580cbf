// The opening book the game ships, against the solver searching alone. Keys cannot be turned back into
// positions, so the positions come from walking the book: the perfect level against random replies, from
// either side, as far as the book goes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/search/levels.h"
#include "game/search/opening_book.h"
#include "game/search/position.h"
#include "game/search/solver.h"
#include "solver_tool.h"

namespace vantoro::search_test {
namespace {

using search::Level;
using search::OpeningBook;
using search::Position;
using search::Solver;

// Positions of fewer stones mostly take search alone too long under the sanitizers.
constexpr int kFewestStones = 8;

class ShippedBook : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = OpeningBook::load(shippedBookPath());
        ASSERT_TRUE(loaded.book) << loaded.error;
        book_ = std::make_shared<const OpeningBook>(std::move(*loaded.book));
        ASSERT_GE(book_->depth(), kFewestStones) << shippedBookPath() << " holds too few stones to check";
    }

    // Every position of the walks, by canonical key, for games of `games` seeds from each side; but those
    // with a four to complete, which the book leaves to the solver.
    std::map<std::uint64_t, Position> walk(int games) const {
        Solver perfect(0);
        perfect.setBook(book_);
        // Within the book the perfect level looks its moves up; a search means it left the book, and one
        // from so few stones would take minutes.
        perfect.setNodeLimit(1'000'000);
        std::map<std::uint64_t, Position> positions;
        for (int game = 0; game < 2 * games; ++game) {
            Random random(static_cast<std::uint64_t>(100 + game));
            const int perfectSide = game % 2;
            Position p;
            std::string moves;
            try {
                while (p.moves() < book_->depth()) {
                    if (!p.canWinNext()) positions.emplace(p.canonicalKey(), p);
                    const int c = p.moves() % 2 == perfectSide
                                      ? search::chooseColumn(Level::Perfect, p, random, &perfect)
                                      : search::chooseColumn(Level::Random, p, random, nullptr);
                    if (p.isWinningMove(c)) break;
                    p.play(c);
                    moves += static_cast<char>('1' + c);
                }
            } catch (const search::SearchStopped&) {
                ADD_FAILURE() << "the perfect level left the book after " << moves;
            }
        }
        return positions;
    }

    std::shared_ptr<const OpeningBook> book_;
};

TEST_F(ShippedBook, HoldsWhatSearchAloneFinds) {
    std::vector<Position> deep;
    for (const auto& [key, p] : walk(8))
        if (p.moves() >= kFewestStones) deep.push_back(p);
    // In a seeded order; the positions that take search alone past its node budget are passed over, so
    // the check costs the same on every machine.
    Random order(7);
    for (std::size_t i = deep.size(); i > 1; --i)
        std::swap(deep[i - 1], deep[static_cast<std::size_t>(order.range(0, static_cast<int>(i)))]);
    constexpr std::size_t kChecks = 10;
    constexpr std::uint64_t kNodesEach = 1'000'000;
    Solver alone(0);
    std::size_t checked = 0;
    for (const Position& p : deep) {
        const auto known = book_->find(p);
        ASSERT_TRUE(known) << "a position of " << p.moves() << " stones on the perfect level's path is missing";
        alone.resetNodes();
        alone.setNodeLimit(kNodesEach);
        try {
            EXPECT_EQ(*known, alone.solve(p)) << "key " << p.key() << ", " << p.moves() << " stones";
        } catch (const search::SearchStopped&) {
            continue;
        }
        if (++checked == kChecks) break;
    }
    EXPECT_EQ(checked, kChecks) << "of " << deep.size() << " positions of " << kFewestStones << " stones or more";
}

// The score of a book position follows from its children's: where every child is known, the best of them.
TEST_F(ShippedBook, EachScoreIsTheBestOfItsChildrenWhereTheBookHoldsThemAll) {
    const auto positions = walk(8);
    int checked = 0;
    for (const auto& [key, p] : positions) {
        const auto known = book_->find(p);
        ASSERT_TRUE(known) << "a position of " << p.moves() << " stones on the perfect level's path is missing";
        if (p.moves() >= book_->depth()) continue;
        std::optional<int> best;
        bool complete = true;
        for (int c = 0; c < Position::kWidth && complete; ++c) {
            if (!p.canPlay(c)) continue;
            Position child = p;
            child.play(c);
            std::optional<int> score;
            if (p.isWinningMove(c))
                score = (Position::kCells + 1 - p.moves()) / 2;
            else if (child.canWinNext())
                score = -(Position::kCells + 1 - child.moves()) / 2;
            else if (const auto after = book_->find(child))
                score = -*after;
            complete = score.has_value();
            if (score && (!best || *score > *best)) best = score;
        }
        if (!complete) continue;
        EXPECT_EQ(*known, *best) << "key " << key << ", " << p.moves() << " stones";
        ++checked;
    }
    EXPECT_GT(checked, 20) << "too few positions with every child in the book";
}

}  // namespace
}  // namespace vantoro::search_test
