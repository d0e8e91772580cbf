/*
 * Runs a searcher over the set in order and appends one time, node count and score per position,
 * so an index means the same position in all three vectors and in the set.
 */
#include "set_runs.h"

#include <algorithm>

#include "floor_search.h"
#include "game/search/solver.h"
#include "stopwatch.h"

namespace vantoro::bench {

int SearchRun::capped() const { return static_cast<int>(std::count(scores.begin(), scores.end(), std::nullopt)); }

SearchRun runSolver(const std::vector<SetPosition>& set, const std::shared_ptr<const search::OpeningBook>& book,
                    std::uint64_t nodeLimit) {
    SearchRun run;
    for (const SetPosition& entry : set) {
        search::Solver solver;
        solver.setBook(book);
        solver.setNodeLimit(nodeLimit);
        std::optional<int> score;
        const Stopwatch watch;
        // When the limit stops the search, score stays empty, and the time and nodes spent are
        // still recorded below.
        try {
            score = solver.solve(entry.position);
        } catch (const search::SearchStopped&) {
        }
        run.seconds.push_back(watch.seconds());
        run.nodes.push_back(solver.nodes());
        run.scores.push_back(score);
    }
    return run;
}

SearchRun runFloor(const std::vector<SetPosition>& set, std::uint64_t nodeCap) {
    SearchRun run;
    // One searcher serves the whole set, since solve() resets its node count and keeps nothing
    // else between positions.
    FloorSearch floor(nodeCap);
    for (const SetPosition& entry : set) {
        const Stopwatch watch;
        const std::optional<int> score = floor.solve(entry.position);
        run.seconds.push_back(watch.seconds());
        run.nodes.push_back(floor.nodes());
        run.scores.push_back(score);
    }
    return run;
}

}  // namespace vantoro::bench
