// Known facts of the game through the solver tool: the empty board from the shipped book, positions near
// the end whose numbers a brute-force minimax confirms, their mirror images, and the lines that are no
// position at all.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "brute_force.h"
#include "game/search/levels.h"
#include "game/search/opening_book.h"
#include "game/search/position.h"
#include "solver_tool.h"
#include "test_positions.h"

namespace vantoro::search_test {
namespace {

using search::OpeningBook;
using search::Position;

struct Fact {
    const char* name;
    const char* moves;
    int score;
    const char* outcome;  // describeScore
    const char* columns;  // the score of each column, x for a full one
};

const Fact kFacts[] = {
    {"the empty board: the first player wins with its last stone", "", 1, "wins in 21", "-2 -1 0 1 0 -1 -2"},
    {"a win in one", "4544716145766367456146171317327", 6, "wins in 1", "x -5 -5 x 6 x x"},
    {"a win in one in either of two columns", "736525542254254762131324456661473", 5, "wins in 1", "5 x -4 x x 5 4"},
    {"a win in three through one column", "574575627725717155144421142243", 4, "wins in 3", "-6 -6 -6 x x 4 x"},
    {"a win in three late in the game", "6735644537773524734342417153622126", 2, "wins in 3", "2 -4 x x -4 -4 x"},
    {"a forced loss put off by one column", "57351247333245422667147161471731355", -1, "loses in 3",
     "x -1 x -3 -3 -3 x"},
    {"a draw held by one column", "7552563634654534517371177644327341", 0, "draw", "-4 0 x x x -4 x"},
    {"a draw with many losing columns", "3477276325563131724477425326131", 0, "draw", "-5 -5 x -5 -5 0 x"},
};

// The brute force's reach; the facts of fewer stones come from the shipped book.
constexpr std::size_t kBruteForceStones = 30;

// The columns in a mirror: the tokens in reverse.
std::string mirrorColumns(const std::string& columns) {
    std::istringstream in(columns);
    std::vector<std::string> tokens{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    std::reverse(tokens.begin(), tokens.end());
    std::string out;
    for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out;
}

std::string columnsText(const std::array<std::optional<int>, Position::kWidth>& scores) {
    std::string out;
    for (const auto& s : scores) out += (out.empty() ? "" : " ") + (s ? std::to_string(*s) : std::string("x"));
    return out;
}

TEST(SolverFacts, TheTableAgreesWithBruteForceAndItsOwnWording) {
    BruteForce brute;
    for (const Fact& f : kFacts) {
        const std::string_view moves(f.moves);
        EXPECT_EQ(search::describeScore(f.score, static_cast<int>(moves.size())), f.outcome) << f.name;
        if (moves.size() < kBruteForceStones) continue;
        const std::string mirror = mirrorMoves(moves);
        EXPECT_EQ(brute.score(moves), f.score) << f.name;
        EXPECT_EQ(columnsText(brute.analyze(moves)), f.columns) << f.name;
        EXPECT_EQ(brute.score(mirror), f.score) << f.name << ", mirrored";
        EXPECT_EQ(columnsText(brute.analyze(mirror)), mirrorColumns(f.columns)) << f.name << ", mirrored";
    }
}

TEST(SolverFacts, TheToolPrintsEachFactAndItsMirrorImageWithTheShippedBook) {
    // Search alone takes minutes for the first moves: without the book, or with one that misses them, there
    // is no test.
    const auto loaded = OpeningBook::load(shippedBookPath());
    ASSERT_TRUE(loaded.book) << loaded.error;
    for (const char* moves : {"", "1", "2", "3", "4", "5", "6", "7"})
        ASSERT_TRUE(loaded.book->find(*Position::fromMoves(moves)))
            << shippedBookPath() << " misses \"" << moves << '"';

    std::string input;
    std::string scores;
    std::string analysis;
    for (const Fact& f : kFacts) {
        const std::string mirror = mirrorMoves(f.moves);
        input += std::string(f.moves) + "\n" + mirror + "\n";
        scores += std::string(f.moves) + " " + std::to_string(f.score) + "\n";
        scores += mirror + " " + std::to_string(f.score) + "\n";
        analysis += std::string(f.moves) + " " + f.columns + "\n";
        analysis += mirror + " " + mirrorColumns(f.columns) + "\n";
    }
    const ToolRun plain = runSolverTool({}, input);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, scores);
    EXPECT_EQ(plain.log, "");
    const ToolRun analyzed = runSolverTool({"--analyze"}, input);
    EXPECT_EQ(analyzed.status, 0);
    EXPECT_EQ(analyzed.out, analysis);
    EXPECT_EQ(analyzed.log, "");
    // After each first move, the second player's score: the empty board's column, turned round.
    EXPECT_EQ(runSolverTool({}, "1\n2\n3\n4\n5\n6\n7\n").out, "1 2\n2 1\n3 0\n4 -1\n5 0\n6 1\n7 2\n");
}

struct Line {
    const char* name;
    std::string moves;
    bool valid;
};

// A game of 42 moves in which no move completes four.
const std::string kFullDraw = "731462445235465445737523652337766722611111";

TEST(SolverFacts, LinesThatAreNoUndecidedPositionAreInvalid) {
    const Line lines[] = {
        {"a column past the right edge", "448", false},
        {"column zero", "0", false},
        {"a seventh stone in a column", "1111111", false},
        {"six stones fill a column", "111111", true},
        {"a four of the first player", "1212121", false},
        {"one move before it", "121212", true},
        {"a four of the second player", "12325212", false},
        {"one move before it", "1232521", true},
        {"a four along a row", "1122334", false},
        {"a letter", "44a", false},
        {"a space", "4 4", false},
        {"a sign", "-1", false},
        {"the full grid", kFullDraw, false},
        {"the last cell still open", kFullDraw.substr(0, 41), true},
        {"43 moves", kFullDraw + "1", false},
    };
    std::string input;
    std::string expected;
    for (const Line& l : lines) {
        EXPECT_EQ(Position::fromMoves(l.moves).has_value(), l.valid) << l.name;
        if (l.valid) continue;
        input += l.moves + "\n";
        expected += l.moves + " invalid\n";
    }
    const ToolRun run = runSolverTool({"--no-book"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

}  // namespace
}  // namespace vantoro::search_test
