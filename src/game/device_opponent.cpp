/*
 * Runs the searches for the device's move and for hints as jobs that can be stopped, and hands
 * over one answer per job. startMove and startHint wrap their search in start, which ends the job
 * before it; poll or wait then collects the result through take. A search that is stopped or finds
 * no memory still answers, with a cheaply found column. The solver stays with its opponent from
 * job to job, while the opening book is shared by the whole process.
 */
#include "game/device_opponent.h"

#include <functional>
#include <new>

#include <spdlog/spdlog.h>

#include "game/search/deepening_search.h"
#include "game/search/opening_book.h"
#include "game/search/solver.h"
#include "platform/assets/asset_files.h"
#include "platform/engine/random.h"

namespace vantoro {

// Guards the two statics below, which jobs of different opponents may reach at the same time.
std::mutex DeviceOpponent::bookLock_;
bool DeviceOpponent::bookRead_ = false;
std::shared_ptr<const search::OpeningBook> DeviceOpponent::book_;

DeviceOpponent::DeviceOpponent(Jobs& jobs, const AssetFiles& assets, bool wallClockCap, std::uint64_t hintNodeBudget)
    : jobs_(jobs), assets_(assets), wallClockCap_(wallClockCap), hintNodeBudget_(hintNodeBudget) {}

// The job's function holds `this`, so it is ended before the members go.
DeviceOpponent::~DeviceOpponent() { cancel(); }

// The next solver to be made reads the file again; a solver that already exists is not given
// another book.
void DeviceOpponent::resetSharedBook() {
    const std::lock_guard lock(bookLock_);
    bookRead_ = false;
    book_.reset();
}

std::shared_ptr<const search::OpeningBook> DeviceOpponent::readBook() const {
    const std::string location = assets_.location(kBookFile);
    std::string error;
    const std::optional<std::string> bytes = assets_.read(kBookFile, error);
    if (!bytes) {
        spdlog::warn("opening book {} cannot be read: {}; the device plays its first moves by search alone", location,
                     error);
        return nullptr;
    }
    auto loaded = search::OpeningBook::fromBytes(*bytes, location);
    if (!loaded.book) {
        spdlog::warn("{}; the device plays its first moves by search alone", loaded.error);
        return nullptr;
    }
    return std::make_shared<const search::OpeningBook>(std::move(*loaded.book));
}

search::Solver& DeviceOpponent::solver(const std::atomic<bool>& stop) {
    if (!solver_) {
        solver_ = std::make_unique<search::Solver>();
        std::shared_ptr<const search::OpeningBook> book;
        {
            // Held during the read as well, so a second opponent waits for the book instead of
            // finding bookRead_ set and book_ still empty.
            const std::lock_guard lock(bookLock_);
            if (!bookRead_) {
                // Set whatever the read brings, so a file that failed is not tried again for the
                // next solver.
                bookRead_ = true;
                book_ = readBook();
            }
            book = book_;
        }
        solver_->setBook(std::move(book));
    }
    // Set anew for each job: the flag belongs to the job that is running, and the node limit of an
    // earlier hint must not bind a move.
    solver_->setStopFlag(&stop);
    solver_->setNodeLimit(0);
    solver_->resetNodes();
    return *solver_;
}

void DeviceOpponent::start(const search::Position& position,
                           std::function<Answer(const std::atomic<bool>& stop)> search) {
    // Comes first because the old and the new job would share answer_ and solver_.
    cancel();
    started_ = std::chrono::steady_clock::now();
    // The position goes into the job by value, as the caller's may be gone by the time the job
    // runs.
    job_ = jobs_.submit([this, position, search = std::move(search)](const std::atomic<bool>& stop) {
        try {
            answer_ = search(stop);
        } catch (const std::bad_alloc&) {
            // No memory for the table on a small device: an answer at once rather than none.
            spdlog::warn("no memory for the device's search; it answers at once");
            answer_ = Answer{search::quickColumn(position), std::nullopt, true};
        }
    });
}

void DeviceOpponent::startMove(search::Level level, const search::Position& position, std::uint64_t seed) {
    start(position, [this, level, position, seed](const std::atomic<bool>& stop) {
        // The job has a generator of its own, so the same seed brings the same draws whatever the
        // rest of the game draws meanwhile.
        Random random(seed);
        try {
            // The other levels get no solver, and so cause neither its table nor the book to be
            // loaded.
            search::Solver* exact = level == search::Level::Perfect ? &solver(stop) : nullptr;
            return Answer{search::chooseColumn(level, position, random, exact, &stop), std::nullopt, false};
        } catch (const search::SearchStopped&) {
            return Answer{search::quickColumn(position), std::nullopt, true};
        }
    });
}

void DeviceOpponent::startHint(const search::Position& position) {
    start(position, [this, position](const std::atomic<bool>& stop) {
        search::Solver& s = solver(stop);
        // What earlier searches left in the table would let the same position end differently.
        s.clearTable();
        // With the default budget of 8,000,000 the exact search gets 7,000,000 nodes and the guess
        // below 1,000,000.
        s.setNodeLimit(hintNodeBudget_ - hintNodeBudget_ / kHintGuessShare);
        try {
            const search::Solver::Best best = s.best(position);
            return Answer{best.columns.front(), best.score, false};
        } catch (const search::SearchStopped&) {
            // The same exception reports a raised flag and a spent budget; a spent budget goes on
            // to the guess.
            if (stop) return Answer{search::quickColumn(position), std::nullopt, true};
        }
        // Too early in a game the book does not know for the exact answer: the best move a search on a
        // heuristic finds in the rest of the budget, its outcome unknown.
        try {
            const auto guess = search::DeepeningSearch(&stop).bestMove(position, hintNodeBudget_ / kHintGuessShare);
            return Answer{guess.column, std::nullopt, true};
        } catch (const search::SearchStopped&) {
            return Answer{search::quickColumn(position), std::nullopt, true};
        }
    });
}

DeviceOpponent::Answer DeviceOpponent::take() {
    // Without a job the answer is the default one, with column -1.
    if (!job_.pending()) return {};
    job_.wait();
    // Releases the finished job's handle, so busy() turns false and the answer is handed out once.
    job_.cancel();
    return answer_;
}

std::optional<DeviceOpponent::Answer> DeviceOpponent::poll() {
    if (!job_.pending()) return std::nullopt;
    if (!job_.done()) {
        // This is a request and nothing more: the job ends in its own time with a quick column,
        // which a later poll picks up. The cap holds for hints too.
        if (wallClockCap_ && std::chrono::steady_clock::now() - started_ > kWallClockCap) job_.requestStop();
        return std::nullopt;
    }
    return take();
}

DeviceOpponent::Answer DeviceOpponent::wait() { return take(); }

void DeviceOpponent::cancel() { job_.cancel(); }

}  // namespace vantoro
