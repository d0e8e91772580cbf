/*
 * Carries out one run of the solver's command line: it scores positions read line by line, makes
 * an opening book, or prints random positions. parse turns the arguments into Options, and run
 * then picks a single job, trying help first, then positions, then the book, and scoring when none
 * of them was asked for. Results go to out and messages to log, so the scores can be piped on
 * without messages among them. When scoring, one Solver serves all the lines, with the opening
 * book set on it before the first.
 */
#include "solver_cli.h"

#include <charconv>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <thread>
#include <vector>

#include "game/search/book_maker.h"
#include "game/search/opening_book.h"
#include "game/search/position.h"
#include "game/search/solver.h"

namespace vantoro::solver_cli {

namespace {

using search::OpeningBook;
using search::Position;
using search::Solver;

// Printed exactly as it stands. The limits and defaults in it are written by hand, so a change to
// a flag in parse needs the same change here.
constexpr std::string_view kHelp = R"(usage: vantoro-solver [--analyze] [--book FILE | --no-book] [--table-mb N]
       vantoro-solver --make-book DEPTH FILE [--threads N] [--table-mb N]
       vantoro-solver --make-positions COUNT MIN MAX SEED

Reads positions on standard input, one a line: the columns played from the empty board, 1 to 7 from the
left ("4453"; an empty line is the empty board). For each it prints "<position> <score>", the score
counting from the side to move: 22 minus the stones the winner holds when it completes four, positive
when the side to move wins, negative when it loses, 0 for a draw. A line that is not a legal, undecided
position prints "<position> invalid".

  --analyze            print "<position>" and the score of each column for the side to move instead,
                       "x" for a full column
  --book FILE          the opening book to read (default: the game's own)
  --no-book            search alone
  --table-mb N         the transposition table's size in MiB (default 64)
  --make-book DEPTH FILE
                       write to FILE the book of the perfect level's first DEPTH stones: the exact
                       score of every position it meets there, whichever side begins and whatever
                       the other side plays, and of every first move
  --threads N          solvers working at once on a book (default: one per CPU)
  --make-positions COUNT MIN MAX SEED
                       print COUNT undecided positions of MIN to MAX stones, played at random from SEED
  --help               this text

Exit status: 0 when the input ends, 1 when a file cannot be written, 2 on a bad flag.
)";

// Long enough for any position; a longer line is cut in the echo, and is invalid anyway.
constexpr std::size_t kLongestEcho = 64;

// An empty book means search alone. makeBookDepth is optional because 0 is a valid depth, so only
// its presence can say that a book was asked for. threads stays 0 when the flag is not given,
// which makeBook reads as one per CPU.
struct Options {
    bool analyze = false;
    std::optional<std::string> book;
    std::size_t tableBytes = Solver::kDefaultTableBytes;
    std::optional<int> makeBookDepth;
    std::string makeBookFile;
    unsigned threads = 0;
    bool makePositions = false;
    std::uint64_t count = 0, seed = 0;
    int minStones = 0, maxStones = 0;
    bool help = false;
};

// Accepts the text only when all of it is a number that fits T: "12x" fails because reading stops
// before the x, and an empty text, a leading space or plus, and a value too large fail as well.
// For an unsigned T so does "-1".
template <class T>
bool number(const std::string& text, T& value) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// None, with a message on `log`, for a bad command line.
std::optional<Options> parse(std::span<const std::string> args, const std::string& defaultBook, std::ostream& log) {
    Options o;
    // The flags change this in turn, so the last of --book and --no-book decides.
    o.book = defaultBook;
    auto fail = [&](const std::string& message) {
        log << "vantoro-solver: " << message << " (--help lists the flags)\n";
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Whether n more arguments follow the flag at i. It has to be asked before args is indexed
        // further, and the conditions below rely on || stopping at the first failure.
        auto needs = [&](std::size_t n) { return i + n < args.size(); };
        if (a == "--analyze") {
            o.analyze = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted here. The arguments after it are still checked, so an unknown flag ends
            // the run with status 2 even beside --help.
            o.help = true;
        } else if (a == "--no-book") {
            o.book.reset();
        } else if (a == "--book") {
            if (!needs(1)) return fail("--book needs a FILE");
            o.book = args[++i];
        } else if (a == "--table-mb") {
            std::size_t mb = 0;
            if (!needs(1) || !number(args[++i], mb) || mb == 0 || mb > 65536)
                return fail("--table-mb needs a size in MiB, 1 to 65536");
            // From MiB to bytes: 64 becomes 67,108,864.
            o.tableBytes = mb << 20;
        } else if (a == "--threads") {
            if (!needs(1) || !number(args[++i], o.threads) || o.threads == 0 || o.threads > 1024)
                return fail("--threads needs a count, 1 to 1024");
        } else if (a == "--make-book") {
            int depth = 0;
            // Reads ahead with i left on the flag; the i += 2 below then steps over both values.
            // --make-positions does the same with its four.
            if (!needs(2) || !number(args[i + 1], depth) || depth < 0 || depth >= Position::kCells)
                return fail("--make-book needs a DEPTH from 0 to 41 and a FILE");
            o.makeBookDepth = depth;
            o.makeBookFile = args[i + 2];
            i += 2;
        } else if (a == "--make-positions") {
            // The numbers are all read before the bounds are compared, so the comparisons do not
            // see values left over from the defaults. MIN may equal MAX, which fixes the length,
            // and a COUNT of 0 prints nothing.
            if (!needs(4) || !number(args[i + 1], o.count) || !number(args[i + 2], o.minStones) ||
                !number(args[i + 3], o.maxStones) || !number(args[i + 4], o.seed) || o.minStones < 0 ||
                o.maxStones < o.minStones || o.maxStones >= Position::kCells)
                return fail("--make-positions needs COUNT, MIN and MAX stones (0 to 41, MIN <= MAX) and a SEED");
            o.makePositions = true;
            i += 4;
        } else {
            return fail("unknown argument \"" + a + "\"");
        }
    }
    return o;
}

// Keeps at most kLongestLine bytes of a line and drops the rest, so no input grows memory without bound.
constexpr std::size_t kLongestLine = 4096;

// False only when the input ends with nothing read. An empty line gives true and an empty string,
// which is the empty board, and a last line without a newline still counts.
bool readLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (char ch; in.get(ch);) {
        any = true;
        if (ch == '\n') return true;
        // The excess is read and thrown away up to the newline, so the next call starts on the
        // next line and not in the middle of this one.
        if (line.size() < kLongestLine) line.push_back(ch);
    }
    return any;
}

std::string echo(const std::string& line) {
    return line.size() <= kLongestEcho ? line : line.substr(0, kLongestEcho) + "...";
}

// One game played at random, cut at a random length in [minStones, maxStones]; retried when the game
// ends first or the position is already decided.
void makePositions(const Options& o, std::ostream& out) {
    // The same seed and limits give the same positions again with the same standard library; how
    // uniform_int_distribution picks its numbers differs between libraries.
    std::mt19937_64 random(o.seed);
    // Counts only the positions printed. A rejected game leaves made as it is, and a new length is
    // drawn for the next try.
    for (std::uint64_t made = 0; made < o.count;) {
        const int length = std::uniform_int_distribution<int>(o.minStones, o.maxStones)(random);
        Position p;
        std::string moves;
        bool ended = false;
        while (static_cast<int>(moves.size()) < length && !ended) {
            // Cannot end up empty: parse keeps maxStones below the number of cells, so there is
            // still room on the board while moves is shorter than length. Otherwise open.size() -
            // 1 below would wrap round.
            std::vector<int> open;
            for (int c = 0; c < Position::kWidth; ++c)
                if (p.canPlay(c)) open.push_back(c);
            const int c = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
            // Asked before the stone is played, as it is a question about the position in which
            // the move is still to be made.
            ended = p.isWinningMove(c);
            p.play(c);
            // Columns count from 0 inside and from 1 in the text, so column 3 is written as 4.
            moves += static_cast<char>('1' + c);
        }
        // A game won on its very last stone has the right length but is decided, so it is dropped
        // as well.
        if (ended || !Position::fromMoves(moves)) continue;
        out << moves << '\n';
        ++made;
    }
}

int makeBook(const Options& o, std::ostream& log) {
    // hardware_concurrency may return 0 when the number is not known; the max keeps at least one
    // solver at work.
    const unsigned threads = o.threads != 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
    log << "vantoro-solver: making a book of depth " << *o.makeBookDepth << " with " << threads << " solvers\n";
    const OpeningBook book = search::makeBook(
        *o.makeBookDepth, threads, o.tableBytes,
        [&](const search::BookProgress& p) {
            log << "  depth " << p.depth << ": " << p.done << " of " << p.total << " positions\n";
        },
        [&](const OpeningBook& sofar) {
            // The last of them is the whole book, which is written below.
            if (sofar.depth() > *o.makeBookDepth) return;
            // Each book along the way is saved to the file that the finished one will take, so a
            // run cut short leaves the last one saved. A failure here is only logged and the work
            // goes on; the save at the end decides the exit status.
            std::string error;
            if (!sofar.save(o.makeBookFile, error))
                log << "vantoro-solver: " << error << '\n';
            else
                log << "vantoro-solver: saved " << sofar.size() << " positions of up to " << sofar.depth()
                    << " stones\n";
        });
    std::string error;
    if (!book.save(o.makeBookFile, error)) {
        log << "vantoro-solver: " << error << '\n';
        return 1;
    }
    log << "vantoro-solver: wrote " << book.size() << " positions to " << o.makeBookFile << '\n';
    return 0;
}

}  // namespace

int run(std::span<const std::string> args, const std::string& defaultBook, std::istream& in, std::ostream& out,
        std::ostream& log) {
    const auto options = parse(args, defaultBook, log);
    // parse has already written the reason to log.
    if (!options) return 2;
    const Options& o = *options;
    if (o.help) {
        out << kHelp;
        return 0;
    }
    if (o.makePositions) {
        makePositions(o, out);
        return 0;
    }
    if (o.makeBookDepth) return makeBook(o, log);

    Solver solver(o.tableBytes);
    // A book that cannot be loaded does not end the run: the reason is logged, and the scores come
    // from search alone.
    if (o.book) {
        auto loaded = OpeningBook::load(*o.book);
        if (loaded.book)
            solver.setBook(std::make_shared<const OpeningBook>(std::move(*loaded.book)));
        else
            log << "vantoro-solver: " << loaded.error << "; solving by search alone\n";
    }
    for (std::string line; readLine(in, line);) {
        // Text with Windows line ends leaves a carriage return before the newline, which would
        // otherwise make each position invalid.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto position = Position::fromMoves(line);
        // Written before the verdict, so each line of input, legal or not, gives one line of
        // output that starts with its own text.
        out << echo(line);
        if (!position) {
            out << " invalid\n";
            continue;
        }
        if (o.analyze) {
            for (const auto& score : solver.analyze(*position)) {
                // Tests whether there is a score, not its value: a drawn column holds 0 and prints
                // 0, and only a column without a score prints x.
                if (score)
                    out << ' ' << *score;
                else
                    out << " x";
            }
            out << '\n';
        } else {
            out << ' ' << solver.solve(*position) << '\n';
        }
        out.flush();
    }
    return 0;
}

}  // namespace vantoro::solver_cli
