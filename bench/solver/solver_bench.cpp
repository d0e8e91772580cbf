// The solver's figures in one run: time and nodes per position over the seeded sets in positions/, for
// the game's Solver (without the opening book, and with it on the opening set) beside a plain alpha-beta
// floor; the perfect level's reply times over games against random replies; the empty board's analysis
// with the book. A plain program rather than Google Benchmark: the figures wanted are per position and per
// reply (worst cases, searches stopped at a cap, a median over replies), which a loop repeating one
// function until its mean settles would not give. Run by bench/solver/run.sh.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "game/search/levels.h"
#include "game/search/opening_book.h"
#include "game/search/solver.h"
#include "perfect_games.h"
#include "platform/engine/random.h"
#include "position_set.h"
#include "set_runs.h"
#include "stopwatch.h"

namespace vantoro::bench {

namespace {

using search::OpeningBook;

struct Options {
    std::string book = VANTORO_DEFAULT_BOOK;
    std::string positions = VANTORO_POSITION_SETS;
    std::uint64_t floorCap = 50'000'000;
    std::uint64_t solverCap = 50'000'000;
    int games = 200;
    std::uint64_t seed = 1;
};

struct Row {
    std::string searcher;
    SearchRun run;
};

struct SetFigures {
    std::string name;
    std::vector<SetPosition> positions;
    std::vector<Row> rows;  // the solver without the book first
};

double mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

std::uint64_t total(const std::vector<std::uint64_t>& v) {
    return std::accumulate(v.begin(), v.end(), std::uint64_t{0});
}

double totalSeconds(const SearchRun& run) { return std::accumulate(run.seconds.begin(), run.seconds.end(), 0.0); }

// The value at fraction `q` of the sorted values, between the two nearest ranks (the median of an even
// count is the mean of the middle two).
double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (at - static_cast<double>(below)) * (v[above] - v[below]);
}

std::string stoneRange(const std::vector<SetPosition>& set) {
    const auto [least, most] =
        std::minmax_element(set.begin(), set.end(),
                            [](const SetPosition& a, const SetPosition& b) { return a.moves.size() < b.moves.size(); });
    return std::to_string(least->moves.size()) + "-" + std::to_string(most->moves.size());
}

const char* verdict(bool met) { return met ? "ok" : "MISSED"; }

void printSet(const SetFigures& set) {
    for (const Row& row : set.rows) {
        const SearchRun& r = row.run;
        // A capped search counts at the cap, so its set's mean and worst are only lower bounds.
        const char* bound = r.capped() > 0 ? ">=" : "";
        const auto positions = static_cast<double>(r.nodes.size());
        char meanMs[32], worstMs[32], nodes[32];
        std::snprintf(meanMs, sizeof meanMs, "%s%.3f", bound, 1000 * mean(r.seconds));
        std::snprintf(worstMs, sizeof worstMs, "%s%.3f", bound,
                      1000 * *std::max_element(r.seconds.begin(), r.seconds.end()));
        std::snprintf(nodes, sizeof nodes, "%s%.0f", bound, static_cast<double>(total(r.nodes)) / positions);
        std::printf("%-8s %7s %5zu  %-12s %12s %12s %14s %10.2f %7d\n", set.name.c_str(),
                    stoneRange(set.positions).c_str(), set.positions.size(), row.searcher.c_str(), meanMs, worstMs,
                    nodes, static_cast<double>(total(r.nodes)) / totalSeconds(r) / 1e6, r.capped());
    }
}

// Compares each row's scores with the first row's where both searches finished; prints each difference.
int countDisagreements(const SetFigures& set) {
    int differences = 0;
    const SearchRun& reference = set.rows.front().run;
    for (std::size_t r = 1; r < set.rows.size(); ++r) {
        for (std::size_t i = 0; i < set.positions.size(); ++i) {
            const auto& a = reference.scores[i];
            const auto& b = set.rows[r].run.scores[i];
            if (a && b && *a != *b) {
                std::fprintf(stderr, "solver-bench: \"%s\" (%s set): %s says %d, %s says %d\n",
                             set.positions[i].moves.c_str(), set.name.c_str(), set.rows.front().searcher.c_str(), *a,
                             set.rows[r].searcher.c_str(), *b);
                ++differences;
            }
        }
    }
    return differences;
}

void printNodeRatio(const SetFigures& middle) {
    const SearchRun& solver = middle.rows[0].run;
    const SearchRun& floor = middle.rows[1].run;
    const double ratio = static_cast<double>(total(floor.nodes)) / static_cast<double>(total(solver.nodes));
    const char* met = ratio >= 100 ? "ok" : floor.capped() > 0 ? "unknown (raise --floor-cap)" : "MISSED";
    if (solver.capped() > 0) met = "unknown (the solver was capped)";
    char figure[32];
    std::snprintf(figure, sizeof figure, "%s%.0fx", floor.capped() > 0 ? ">=" : "", ratio);
    std::printf("%-44s %22s   %-14s %s\n", "floor / solver nodes, middle set", figure, "aim >= 100x", met);
}

void printReplies(const PerfectGames& games, int gameCount) {
    std::vector<double> seconds;
    for (const PerfectReply& reply : games.replies) seconds.push_back(reply.seconds);
    const auto worst =
        std::max_element(games.replies.begin(), games.replies.end(),
                         [](const PerfectReply& a, const PerfectReply& b) { return a.seconds < b.seconds; });
    const double median = 1000 * quantile(seconds, 0.5);
    char label[64];
    std::snprintf(label, sizeof label, "perfect reply, median (%zu replies)", seconds.size());
    std::printf("%-44s %19.3f ms   %-14s %s\n", label, median, "aim <= 50 ms", verdict(median <= 50));
    std::printf("%-44s %19.3f ms\n", "perfect reply, 90th percentile", 1000 * quantile(seconds, 0.9));
    std::printf("%-44s %19.3f ms   %-14s %s\n", "perfect reply, worst", 1000 * worst->seconds, "aim <= 500 ms",
                verdict(worst->seconds <= 0.5));
    std::printf("%-44s %22s\n", "  worst at (moves so far)",
                worst->moves.empty() ? "(empty board)" : worst->moves.c_str());
    // Most replies early in a game come from the book; those that searched show the solver's own speed.
    std::vector<double> searched;
    for (const PerfectReply& reply : games.replies)
        if (reply.nodes > 0) searched.push_back(reply.seconds);
    std::snprintf(label, sizeof label, "  median of the %zu replies that searched", searched.size());
    if (!searched.empty()) std::printf("%-44s %19.3f ms\n", label, 1000 * quantile(searched, 0.5));
    char record[64];
    std::snprintf(record, sizeof record, "%d games: %d won, %d drawn, %d lost", gameCount, games.won, games.drawn,
                  games.lost);
    std::printf("%-44s %22s\n", "  the perfect level's record", record);
}

// The bounded levels' reply to every position of the three sets, for scale beside the exact level: their
// work grows with the depth, not with how far the position is from its end.
void printBoundedLevels(const std::vector<SetFigures>& sets) {
    for (const search::Level level : {search::Level::Medium, search::Level::Hard}) {
        std::vector<double> seconds;
        for (const SetFigures& set : sets)
            for (const SetPosition& p : set.positions) {
                Random random(1);
                const Stopwatch watch;
                static_cast<void>(search::chooseColumn(level, p.position, random, nullptr));
                seconds.push_back(watch.seconds());
            }
        char label[64];
        std::snprintf(label, sizeof label, "%s reply (%d plies), mean of %zu",
                      std::string(search::levelKey(level)).c_str(),
                      level == search::Level::Hard ? search::kHardDepth : search::kMediumDepth, seconds.size());
        std::printf("%-44s %19.3f ms   worst %.3f ms\n", label, 1000 * mean(seconds),
                    1000 * *std::max_element(seconds.begin(), seconds.end()));
    }
}

void printEmptyBoard(const std::shared_ptr<const OpeningBook>& book) {
    search::Solver solver;
    solver.setBook(book);
    const Stopwatch watch;
    const auto scores = solver.analyze(search::Position());
    const double ms = 1000 * watch.seconds();
    std::string shown;
    for (const auto& score : scores) {
        if (!shown.empty()) shown += ' ';
        shown += score ? std::to_string(*score) : "x";
    }
    std::printf("%-44s %19.3f ms   %-14s %s\n", "empty board analyze with the book", ms, "aim <= 1000 ms",
                verdict(ms <= 1000));
    std::printf("%-44s %22s\n", "  its scores, columns 1 to 7", shown.c_str());
}

int run(const Options& o) {
    std::vector<SetFigures> sets;
    for (const char* name : {"end", "middle", "opening"})
        sets.push_back({name, loadPositionSet(o.positions + "/" + name + ".txt"), {}});

    std::shared_ptr<const OpeningBook> book;
    auto loaded = OpeningBook::load(o.book);
    if (loaded.book) book = std::make_shared<const OpeningBook>(std::move(*loaded.book));

    std::printf("== solver bench\n");
    if (book)
        std::printf("book: %s (%zu positions of up to %d stones)\n", o.book.c_str(), book->size(), book->depth());
    else
        std::printf("book: none (%s); the figures that need it are left out\n", loaded.error.c_str());
    std::printf("solver: a fresh %zu MiB table a position, capped at %" PRIu64
                " nodes; floor: alpha-beta alone, "
                "capped at %" PRIu64 " nodes\n",
                search::Solver::kDefaultTableBytes >> 20, o.solverCap, o.floorCap);
    std::printf("a capped search counts at its cap: the means of its set are lower bounds (>=)\n\n");

    std::printf("%-8s %7s %5s  %-12s %12s %12s %14s %10s %7s\n", "set", "stones", "count", "searcher", "mean ms",
                "worst ms", "nodes/pos", "Mnodes/s", "capped");
    int differences = 0;
    for (SetFigures& set : sets) {
        set.rows.push_back({"solver", runSolver(set.positions, nullptr, o.solverCap)});
        if (set.name == "opening" && book)
            set.rows.push_back({"solver+book", runSolver(set.positions, book, o.solverCap)});
        set.rows.push_back({"floor", runFloor(set.positions, o.floorCap)});
        printSet(set);
        std::fflush(stdout);
        differences += countDisagreements(set);
    }

    std::printf("\n== aims\n");
    printNodeRatio(sets[1]);
    if (book) {
        printReplies(playPerfectGames(o.games, o.seed, book), o.games);
        printEmptyBoard(book);
    } else {
        std::printf("perfect reply times and the empty board: left out, no book\n");
    }
    printBoundedLevels(sets);
    if (differences > 0) {
        std::fprintf(stderr, "solver-bench: %d scores differ between searchers\n", differences);
        return 1;
    }
    return 0;
}

}  // namespace

}  // namespace vantoro::bench

int main(int argc, char** argv) {
    try {
        vantoro::bench::Options o;
        CLI::App app{"The solver's figures beside a plain alpha-beta floor, and the perfect level's reply times."};
        app.add_option("--book", o.book, "the opening book (default: the game's own)");
        app.add_option("--positions", o.positions, "the folder of the position sets end.txt, middle.txt, opening.txt");
        app.add_option("--floor-cap", o.floorCap, "nodes a position after which the floor gives up")
            ->check(CLI::PositiveNumber);
        app.add_option("--solver-cap", o.solverCap, "nodes a position after which the solver gives up")
            ->check(CLI::PositiveNumber);
        app.add_option("--games", o.games, "games of the perfect level against random replies")
            ->check(CLI::PositiveNumber);
        app.add_option("--seed", o.seed, "the seed of the first game");
        CLI11_PARSE(app, argc, argv);
        return vantoro::bench::run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solver-bench: %s\n", e.what());
        return 2;
    }
}
