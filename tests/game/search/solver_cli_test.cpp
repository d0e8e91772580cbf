// The solver tool on streams: its two kinds of output line, lines that are no position, input built to
// hurt it, its flags and exit codes, and the book it reads or does without.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brute_force.h"
#include "game/search/opening_book.h"
#include "game/search/position.h"
#include "solver_tool.h"
#include "support/scratch_home.h"
#include "test_positions.h"

namespace vantoro::search_test {
namespace {

using search::OpeningBook;
using search::Position;

std::filesystem::path scratch(const std::string& name) { return test_support::ScratchHome::current()->path() / name; }

// Counts newlines, so text after the last one is not a line.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Positions of many stones, quick to search without a book, with what the tool prints for them.
struct Expected {
    std::string moves;
    std::string scoreLine;
    // The moves, then one field for each column: its score, or x where the brute force gives none.
    std::string analyzeLine;
};

// The answers come from the brute force and not from the solver under test. The same seed gives
// the same lines, and each test takes its own.
std::vector<Expected> expectedLines(std::uint64_t seed, int count) {
    Random random(seed);
    BruteForce brute;
    std::vector<Expected> lines;
    for (int i = 0; i < count; ++i) {
        // With at least 32 of the 42 cells filled, at most ten are left to play, which keeps the
        // brute force quick.
        const std::string moves = randomMoves(random, random.range(32, 40));
        std::string analyze = moves;
        // Every field brings its own leading space, so the moves need none after them.
        for (const auto& s : brute.analyze(moves)) analyze += ' ' + (s ? std::to_string(*s) : std::string("x"));
        lines.push_back({moves, moves + ' ' + std::to_string(brute.score(moves)) + '\n', analyze + '\n'});
    }
    return lines;
}

TEST(SolverCli, PrintsAScoreOrTheColumnsForEachLine) {
    std::string input;
    std::string scores;
    std::string analysis;
    for (const Expected& e : expectedLines(41, 8)) {
        input += e.moves + '\n';
        scores += e.scoreLine;
        analysis += e.analyzeLine;
    }
    const ToolRun plain = runSolverTool({"--no-book"}, input);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, scores);
    EXPECT_EQ(plain.log, "");
    // The same positions again with the smallest table the flag allows: its size may change the
    // speed but not the answers.
    const ToolRun analyzed = runSolverTool({"--analyze", "--no-book", "--table-mb", "1"}, input);
    EXPECT_EQ(analyzed.status, 0);
    EXPECT_EQ(analyzed.out, analysis);
    EXPECT_EQ(analyzed.log, "");
}

TEST(SolverCli, BadLinesAreAnsweredAndTheNextLineStillIs) {
    const auto good = expectedLines(42, 6);
    // Far beyond six stones in one column, so it is no position; it also shows that a line this
    // long is read through to its end and the next one still starts in the right place.
    const std::string megabyte(1 << 20, '4');
    // The NUL is added as a char, because inside a literal it would end the string. The line is 4
    // bytes, so it is echoed whole, NUL included.
    const std::string nul = std::string("44") + '\0' + "5";
    const std::string nuls(5000, '\0');
    // 42 digits and one more, on a grid of 42 cells. At 43 bytes it stays under the cut and is
    // echoed in full.
    const std::string fortyThree = "731462445235465445737523652337766722611111" + std::string("1");
    // A lone CR would be the empty board, whose score needs the book: two of them are no position.
    const std::string input = megabyte + "\n" + good[0].moves + "\n" + nul + "\n" + good[1].moves + "\r\n" +
                              fortyThree + "\n" + good[2].moves + "\n8\n" + nuls + "\n" + good[3].moves + "\r\n" +
                              good[4].moves + "\n\r\r\n" + good[5].moves;
    // Echoes are cut at 64 bytes; the last line needs no newline.
    const std::string expected = megabyte.substr(0, 64) + "... invalid\n" + good[0].scoreLine + nul + " invalid\n" +
                                 good[1].scoreLine + fortyThree + " invalid\n" + good[2].scoreLine + "8 invalid\n" +
                                 nuls.substr(0, 64) + "... invalid\n" + good[3].scoreLine + good[4].scoreLine +
                                 "\r invalid\n" + good[5].scoreLine;
    // One CR before the newline is dropped, so the lines ending in CR LF are answered like the
    // others. Of the two CRs together, one remains and is echoed as invalid.
    const ToolRun run = runSolverTool({"--no-book", "--table-mb", "1"}, input);
    // Lines that are no position do not make the run fail; the exit code is for bad flags.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(lineCount(run.out), 12u);
}

TEST(SolverCli, FlagsAndExitCodes) {
    const ToolRun help = runSolverTool({"--help"}, "");
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--analyze", "--book", "--no-book", "--table-mb", "--make-book", "--threads", "--make-positions", "--help"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    // An unknown flag, values missing, zero or not a number, a book depth of 42, a least length of
    // 9 above a greatest of 8, and moves given as an argument instead of on the input.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--book"},
        {"--table-mb", "0"},
        {"--table-mb", "ten"},
        {"--table-mb"},
        {"--threads", "0"},
        {"--make-book", "42", "out.book"},
        {"--make-book"},
        {"--make-positions", "3", "9", "8", "1"},
        {"4453"},
    };
    for (const auto& args : bad) {
        // The input is a good position, so an empty output shows that the tool stopped at its
        // flags and read nothing as work.
        const ToolRun run = runSolverTool(args, "4544716145766367456146171317327\n");
        EXPECT_EQ(run.status, 2) << args.front();
        EXPECT_EQ(run.out, "") << args.front();
        EXPECT_EQ(lineCount(run.log), 1u) << args.front() << ": " << run.log;
        EXPECT_NE(run.log.find("--help"), std::string::npos) << args.front() << ": " << run.log;
    }
}

TEST(SolverCli, MakesTheSameValidPositionsFromTheSameSeed) {
    // The four values are the count, the fewest stones, the most stones and the seed.
    const ToolRun first = runSolverTool({"--make-positions", "20", "10", "30", "7"}, "");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(lineCount(first.out), 20u);
    std::istringstream lines(first.out);
    for (std::string moves; std::getline(lines, moves);) {
        EXPECT_TRUE(Position::fromMoves(moves)) << moves;
        EXPECT_GE(moves.size(), 10u) << moves;
        EXPECT_LE(moves.size(), 30u) << moves;
    }
    EXPECT_EQ(runSolverTool({"--make-positions", "20", "10", "30", "7"}, "").out, first.out);
}

// A book whose one entry is wrong on purpose, so its answer shows that it was read.
void writeMarkedBook(const std::filesystem::path& path) {
    // One entry of two stones in a book of depth 2, so that its score of 7 is within reach of
    // find.
    const OpeningBook book(2, {{Position::fromMoves("43")->canonicalKey(), 7}});
    std::string error;
    ASSERT_TRUE(book.save(path, error)) << error;
}

TEST(SolverCli, ReadsTheBookItIsGivenOrTheGamesOwn) {
    const auto marked = scratch("marked.book");
    writeMarkedBook(marked);
    // Searched, these would take minutes: the book must answer them.
    for (const char* moves : {"43", "45"})
        ASSERT_EQ(OpeningBook::load(marked).book->find(*Position::fromMoves(moves)), 7) << moves;
    // The mirror image of the entry too.
    EXPECT_EQ(runSolverTool({"--book", marked.string()}, "43\n45\n", scratch("absent.book").string()).out,
              "43 7\n45 7\n");
    // The last argument takes the place of the game's own book. Above it names an absent file, so
    // the 7s there can only come from --book; here no flag is given, so the 7 comes from the
    // default.
    const ToolRun byDefault = runSolverTool({}, "43\n", marked.string());
    EXPECT_EQ(byDefault.out, "43 7\n");
    EXPECT_EQ(byDefault.log, "");
    // Without a book the game's own is not even opened.
    const auto good = expectedLines(43, 1).front();
    // An absent book that is opened costs a log line, as the next test shows, so the empty log
    // proves that this one was left alone.
    const ToolRun alone = runSolverTool({"--no-book"}, good.moves + "\n", scratch("absent.book").string());
    EXPECT_EQ(alone.out, good.scoreLine);
    EXPECT_EQ(alone.log, "");
}

TEST(SolverCli, ABookThatCannotBeUsedIsOneLogLineAndSearchGoesOn) {
    const auto marked = scratch("marked.book");
    writeMarkedBook(marked);
    std::ifstream in(marked, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto truncated = scratch("truncated.book");
    // The temporary stream closes at the end of this statement, before the tool runs. The marked
    // book is 24 + 8 + 8 = 40 bytes, so the cut falls within its checksum.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() - 3);
    const auto foreign = scratch("foreign.book");
    // The space after \x04 ends the hex escape. The text is longer than the 24 bytes of a header,
    // so length alone does not give it away.
    std::ofstream(foreign, std::ios::binary) << "PK\x03\x04 not a book at all, but long enough for a header";

    // Positions with few cells left, since here the search has to answer without any book.
    const auto good = expectedLines(44, 2);
    const std::string input = good[0].moves + "\n" + good[1].moves + "\n";
    for (const auto& path : {scratch("absent.book"), truncated, foreign}) {
        const ToolRun run = runSolverTool({"--book", path.string(), "--table-mb", "1"}, input);
        // A book that cannot be used is not an error of the run: the answers are the full ones,
        // and only the log tells of it.
        EXPECT_EQ(run.status, 0) << path;
        EXPECT_EQ(run.out, good[0].scoreLine + good[1].scoreLine) << path;
        EXPECT_EQ(lineCount(run.log), 1u) << run.log;
        EXPECT_NE(run.log.find(path.string()), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("search alone"), std::string::npos) << run.log;
    }
}

}  // namespace
}  // namespace vantoro::search_test
