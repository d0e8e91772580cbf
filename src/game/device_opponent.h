// The thinking behind a match: the device's moves at the chosen level and the hints, each worked out as a
// job of the platform's jobs service so that no frame waits for a search. One job runs at a time and the
// match polls for its answer, like a web request; on a fixed clock it waits for it instead, so a replay
// ends the same way on any machine. The solver (its table) and the opening book are made only when a job
// first needs them: a browser fetches the book then, not with the page.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "game/search/levels.h"
#include "game/search/position.h"
#include "platform/jobs/jobs.h"

namespace vantoro {

class AssetFiles;

namespace search {
class OpeningBook;
class Solver;
}  // namespace search

class DeviceOpponent {
public:
    // A hint searches this many nodes at most (about a second on a desktop), so the same position gets
    // the same hint on every machine. The exact search takes all but one kHintGuessShare-th of them; when
    // it runs out, a search on a heuristic takes that part and the hint names its column without an outcome.
    static constexpr std::uint64_t kHintNodeBudget = 8'000'000;
    static constexpr std::uint64_t kHintGuessShare = 8;
    // Where no clock is fixed, a move that takes longer than this is cut short: a guard for slow machines,
    // never what defines a level.
    static constexpr std::chrono::seconds kWallClockCap{8};

    struct Answer {
        int column = -1;
        std::optional<int> score;  // a hint's exact score for the side to move, when the search finished
        bool cutShort = false;     // the search was stopped and the answer is the quick fallback's
    };

    // The book, in the assets.
    static constexpr std::string_view kBookFile = "solver/opening.book";

    // The searches run on `jobs`, which outlives the opponent, as do `assets`, whose kBookFile the first
    // search that needs it reads. `wallClockCap` guards a desktop run; a fixed clock has none.
    // `hintNodeBudget` bounds a hint's exact search.
    DeviceOpponent(Jobs& jobs, const AssetFiles& assets, bool wallClockCap,
                   std::uint64_t hintNodeBudget = kHintNodeBudget);
    ~DeviceOpponent();
    DeviceOpponent(const DeviceOpponent&) = delete;
    DeviceOpponent& operator=(const DeviceOpponent&) = delete;

    // Starts working out the device's move at `level` in `position` (undecided), drawing whatever the level
    // leaves to chance from `seed`. Ends any job still running.
    void startMove(search::Level level, const search::Position& position, std::uint64_t seed);
    // Starts working out the best column for the side to move in `position` (undecided) and its outcome.
    void startHint(const search::Position& position);

    // A job was started and its answer not yet taken.
    [[nodiscard]] bool busy() const { return job_.pending(); }
    // The answer once the job is done, taken once; none while it runs. Cuts a move short past the cap.
    [[nodiscard]] std::optional<Answer> poll();
    // The job's answer, waiting for it.
    [[nodiscard]] Answer wait();
    // Ends the running job and drops its answer.
    void cancel();

    // The book of every opponent in this process: read once, so a bad file is reported once. Cleared with
    // the rest of the class-wide state.
    static void resetSharedBook();

private:
    void start(const search::Position& position, std::function<Answer(const std::atomic<bool>& stop)> search);
    Answer take();
    // The solver, with the book, made in the job that first needs them; it stops when `stop` turns true.
    search::Solver& solver(const std::atomic<bool>& stop);

    // Reads the book from the assets, in the job; none, with the reason logged, when it cannot.
    [[nodiscard]] std::shared_ptr<const search::OpeningBook> readBook() const;

    Jobs& jobs_;
    const AssetFiles& assets_;
    bool wallClockCap_;
    std::uint64_t hintNodeBudget_;
    std::unique_ptr<search::Solver> solver_;
    Answer answer_;  // written by the job, read once its handle says it is done
    JobHandle job_;
    std::chrono::steady_clock::time_point started_;

    static std::mutex bookLock_;
    static bool bookRead_;
    static std::shared_ptr<const search::OpeningBook> book_;
};

}  // namespace vantoro
