// The search a hint falls back on where the exact value is out of reach: the moves it must find, the
// columns it names early in a two-player game, its budget and its stop.
#include <atomic>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/device_opponent.h"
#include "game/search/deepening_search.h"
#include "game/search/position.h"
#include "game/search/solver.h"
#include "test_positions.h"

namespace vantoro::search_test {
namespace {

using search::DeepeningSearch;
using search::Position;

// What a hint leaves the search once the exact one has run out.
constexpr std::uint64_t kHintShare = DeviceOpponent::kHintNodeBudget / DeviceOpponent::kHintGuessShare;

std::string columnsText(const std::set<int>& columns) {
    std::string text;
    for (const int c : columns) text += std::to_string(c) + ' ';
    return text;
}

TEST(DeepeningSearch, FindsTheBestMovesOfPositionsWhoseValueIsKnown) {
    struct Known {
        const char* name;
        Position position;
        std::set<int> best;  // columns 1 to 7
    };
    const Known known[] = {
        {"a four at once", fromRows({".......", ".......", ".......", ".......", ".o.o...", "oxxx.o."}), {5}},
        {"the one block", fromRows({".......", ".......", ".......", ".......", ".......", "xooo.x."}), {5}},
        {"three in a row open at both ends",
         fromRows({".......", ".......", ".......", ".......", "......o", "..xx..o"}),
         {2, 5}},
        // Early positions off the book, their best moves from the exact solver (minutes each).
        {"11", *Position::fromMoves("11"), {4, 6}},
        {"13", *Position::fromMoves("13"), {3}},
        {"15", *Position::fromMoves("15"), {4}},
        {"17", *Position::fromMoves("17"), {4}},
        {"25", *Position::fromMoves("25"), {4}},
        {"26", *Position::fromMoves("26"), {2, 4, 5}},
        {"31", *Position::fromMoves("31"), {4}},
        {"33", *Position::fromMoves("33"), {2, 4}},
        {"35", *Position::fromMoves("35"), {3, 5}},
        {"37", *Position::fromMoves("37"), {3, 4}},
        {"135", *Position::fromMoves("135"), {3}},
        {"257", *Position::fromMoves("257"), {2, 5}},
        {"115", *Position::fromMoves("115"), {4, 5}},
        {"711", *Position::fromMoves("711"), {4}},
        {"1177", *Position::fromMoves("1177"), {4}},
    };
    for (const Known& k : known) {
        const int column = DeepeningSearch().bestMove(k.position, kHintShare).column + 1;
        EXPECT_TRUE(k.best.contains(column)) << k.name << ": column " << column << ", best " << columnsText(k.best);
    }
}

// On none of these first moves of a game of two people is an edge column the best (the exact solver
// says), and the search never names one.
TEST(DeepeningSearch, NamesNoEdgeColumnOnTheOpeningsOfATwoPlayerGame) {
    for (const std::string_view moves : {"",   "1",  "2",   "4",   "6",   "7",   "11",  "17",  "71",   "77",
                                         "16", "22", "115", "117", "771", "711", "135", "257", "1177", "7711"}) {
        const auto position = Position::fromMoves(moves);
        ASSERT_TRUE(position) << moves;
        const int column = DeepeningSearch().bestMove(*position, kHintShare).column;
        EXPECT_TRUE(column > 0 && column < Position::kWidth - 1) << '"' << moves << "\": column " << column + 1;
    }
}

TEST(DeepeningSearch, KeepsToItsBudgetAndAnswersTheSameEveryTime) {
    const Position early = *Position::fromMoves("2266");
    DeepeningSearch reused;
    for (const std::uint64_t budget : {std::uint64_t{1}, std::uint64_t{1'000}, std::uint64_t{50'000}}) {
        SCOPED_TRACE(budget);
        const DeepeningSearch::Result first = DeepeningSearch().bestMove(early, budget);
        EXPECT_LE(first.nodes, budget);
        EXPECT_TRUE(early.canPlay(first.column));
        // Another position in between leaves nothing behind that would change the answer.
        (void)reused.bestMove(*Position::fromMoves("4"), budget);
        const DeepeningSearch::Result again = reused.bestMove(early, budget);
        EXPECT_EQ(again.column, first.column);
        EXPECT_EQ(again.depth, first.depth);
        EXPECT_EQ(again.nodes, first.nodes);
    }
    EXPECT_GT(DeepeningSearch().bestMove(early, 50'000).depth, DeepeningSearch().bestMove(early, 1'000).depth)
        << "more nodes, deeper";
}

TEST(DeepeningSearch, EndsWhenItsStopFlagIsRaised) {
    std::atomic<bool> stop{true};
    EXPECT_THROW((void)DeepeningSearch(&stop).bestMove(Position{}, kHintShare), search::SearchStopped);
}

}  // namespace
}  // namespace vantoro::search_test
