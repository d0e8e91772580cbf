/*
 * Keeps a table of open connections and shuts down the sockets whose deadline has passed. opened()
 * and replied() set a deadline, headComplete() clears it and closed() drops the entry, while the
 * sweeping thread reads the table under the same mutex.
 */
#include "head_deadlines.h"

#include <sys/socket.h>

#include <utility>

namespace vantoro {
namespace {

// How late past its deadline a head may be cut: short beside the deadline, long enough to cost nothing.
constexpr std::chrono::milliseconds kSweepInterval{100};

}  // namespace

HeadDeadlines::HeadDeadlines(std::chrono::milliseconds allowance, SteadyClock clock)
    : allowance_(allowance), clock_(std::move(clock)) {}

HeadDeadlines::~HeadDeadlines() { stopSweeping(); }

HeadDeadlines::Slot* HeadDeadlines::opened(int fd) {
    auto slot = std::make_unique<Slot>(Slot{fd, clock_() + allowance_});
    Slot* handle = slot.get();
    const std::lock_guard guard(lock_);
    // The slot lives on the heap under its own address as key, so the handle stays valid until
    // closed().
    slots_.emplace(handle, std::move(slot));
    return handle;
}

void HeadDeadlines::headComplete(Slot* slot) {
    const std::lock_guard guard(lock_);
    slot->deadline.reset();
}

void HeadDeadlines::replied(Slot* slot) {
    const auto deadline = clock_() + allowance_;
    const std::lock_guard guard(lock_);
    slot->deadline = deadline;
}

void HeadDeadlines::closed(Slot* slot) {
    const std::lock_guard guard(lock_);
    slots_.erase(slot);
}

void HeadDeadlines::startSweeping() {
    const std::lock_guard guard(lock_);
    if (sweeping_) return;
    sweeping_ = true;
    sweeper_ = std::thread([this] { sweep(); });
}

void HeadDeadlines::stopSweeping() {
    {
        const std::lock_guard guard(lock_);
        sweeping_ = false;
    }
    wake_.notify_all();
    // Joined without the lock, which sweep() needs to see the flag and return.
    if (sweeper_.joinable()) sweeper_.join();
}

void HeadDeadlines::sweep() {
    std::unique_lock guard(lock_);
    while (sweeping_) {
        const auto now = clock_();
        for (const auto& entry : slots_) {
            Slot* slot = entry.second.get();
            if (!slot->deadline || *slot->deadline > now) continue;
            // Only shut down, not closed: the descriptor still belongs to the library. Clearing
            // the deadline keeps later passes from repeating this.
            shutdown(slot->fd, SHUT_RDWR);
            slot->deadline.reset();
        }
        wake_.wait_for(guard, kSweepInterval, [this] { return !sweeping_; });
    }
}

}  // namespace vantoro
