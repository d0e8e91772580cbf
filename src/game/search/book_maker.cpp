#include "game/search/book_maker.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "game/search/solver.h"

namespace vantoro::search {

namespace {

// Runs `task(solver, i)` for i in [0, count) on every solver at once; the calling thread takes part and
// reports. Consecutive indices go to one solver in small runs, so neighbouring positions share its table.
void forEach(std::vector<std::unique_ptr<Solver>>& solvers, std::size_t count, int depth,
             const std::function<void(Solver&, std::size_t)>& task,
             const std::function<void(const BookProgress&)>& progress) {
    // Runs of up to 8, but small enough that every solver gets work.
    const std::size_t kRun = std::clamp<std::size_t>(count / (solvers.size() * 4), 1, 8);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    auto work = [&](Solver& solver, bool reports) {
        for (std::size_t start; (start = next.fetch_add(kRun)) < count;) {
            for (std::size_t i = start; i < std::min(start + kRun, count); ++i) task(solver, i);
            const std::size_t finished = done.fetch_add(std::min(kRun, count - start)) + std::min(kRun, count - start);
            if (reports && progress) progress({depth, finished, count});
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < solvers.size(); ++t) workers.emplace_back(work, std::ref(*solvers[t]), false);
    work(*solvers[0], true);
    for (auto& w : workers) w.join();
    if (progress) progress({depth, count, count});
}

}  // namespace

OpeningBook makeBook(int depth, unsigned threads, std::size_t tableBytes,
                     const std::function<void(const BookProgress&)>& progress,
                     const std::function<void(const OpeningBook&)>& checkpoint) {
    depth = std::clamp(depth, 0, Position::kCells - 1);
    std::vector<std::unique_ptr<Solver>> solvers;
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) solvers.push_back(std::make_unique<Solver>(tableBytes));

    std::vector<OpeningBook::Entry> entries;
    std::mutex entriesLock;
    auto keep = [&](const Position& p, int score) {
        const std::lock_guard lock(entriesLock);
        entries.push_back({p.canonicalKey(), score});
    };

    // The first moves, all of them.
    std::vector<Position> firstMoves;
    for (int c = 0; c < Position::kWidth / 2 + 1; ++c) {
        Position p;
        p.play(c);
        firstMoves.push_back(p);
    }
    forEach(
        solvers, firstMoves.size(), 1, [&](Solver& s, std::size_t i) { keep(firstMoves[i], s.solve(firstMoves[i])); },
        progress);

    // The device's turns, the empty board (it begins) and each first move (it answers) at the top.
    std::vector<Position> turns{Position{}};
    turns.insert(turns.end(), firstMoves.begin(), firstMoves.end());
    for (int stones = 0; stones <= depth && !turns.empty(); ++stones) {
        std::vector<Position> now;
        std::vector<Position> later;
        for (const Position& p : turns) (p.moves() == stones ? now : later).push_back(p);
        // What is solved so far answers the shallower searches: the empty board from its first moves.
        const auto sofar = std::make_shared<const OpeningBook>(depth, entries);
        for (auto& s : solvers) s->setBook(sofar);
        std::vector<std::vector<Position>> replies(now.size());
        forEach(
            solvers, now.size(), stones,
            [&](Solver& s, std::size_t i) {
                const Position& p = now[i];
                const Solver::Best best = s.best(p);
                keep(p, best.score);
                Position chosen = p;
                chosen.play(best.columns.front());
                if (chosen.moves() == Position::kCells || p.isWinningMove(best.columns.front())) return;
                keep(chosen, -best.score);
                for (int c = 0; c < Position::kWidth; ++c) {
                    if (!chosen.canPlay(c) || chosen.isWinningMove(c)) continue;
                    Position reply = chosen;
                    reply.play(c);
                    // A turn with a four to complete needs no book.
                    if (reply.moves() < Position::kCells && !reply.canWinNext()) replies[i].push_back(reply);
                }
            },
            progress);
        std::unordered_set<std::uint64_t> seen;
        for (const Position& p : later) seen.insert(p.canonicalKey());
        for (auto& list : replies)
            for (const Position& r : list)
                if (r.moves() <= depth && seen.insert(r.canonicalKey()).second) later.push_back(r);
        turns = std::move(later);
        // The device's move from a position of `stones` stones is held too, one stone deeper.
        if (checkpoint) checkpoint(OpeningBook(stones + 1, entries));
    }
    return {depth + 1, std::move(entries)};
}

}  // namespace vantoro::search
