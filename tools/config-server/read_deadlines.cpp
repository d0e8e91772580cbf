#include "read_deadlines.h"

#include <sys/socket.h>

#include <utility>

namespace vantoro {
namespace {

// How late past its deadline a read may be cut: short beside the deadlines, long enough to cost nothing.
constexpr std::chrono::milliseconds kSweepInterval{100};

}  // namespace

ReadDeadlines::ReadDeadlines(ReadAllowances allowances, SteadyClock clock)
    : allowances_(allowances), clock_(std::move(clock)) {}

ReadDeadlines::~ReadDeadlines() { stopSweeping(); }

ReadDeadlines::Slot* ReadDeadlines::opened(int fd) {
    auto slot = std::make_unique<Slot>(Slot{fd, clock_() + allowances_.head});
    Slot* handle = slot.get();
    const std::lock_guard guard(lock_);
    slots_.emplace(handle, std::move(slot));
    return handle;
}

void ReadDeadlines::headComplete(Slot* slot) { setDeadline(slot, allowances_.body); }

void ReadDeadlines::bodyComplete(Slot* slot) { setDeadline(slot, std::nullopt); }

void ReadDeadlines::replied(Slot* slot) { setDeadline(slot, allowances_.head); }

void ReadDeadlines::setDeadline(Slot* slot, std::optional<std::chrono::milliseconds> allowance) {
    const auto deadline = allowance ? std::optional(clock_() + *allowance) : std::nullopt;
    const std::lock_guard guard(lock_);
    slot->deadline = deadline;
}

void ReadDeadlines::closed(Slot* slot) {
    const std::lock_guard guard(lock_);
    slots_.erase(slot);
}

void ReadDeadlines::startSweeping() {
    const std::lock_guard guard(lock_);
    if (sweeping_) return;
    sweeping_ = true;
    sweeper_ = std::thread([this] { sweep(); });
}

void ReadDeadlines::stopSweeping() {
    {
        const std::lock_guard guard(lock_);
        sweeping_ = false;
    }
    wake_.notify_all();
    if (sweeper_.joinable()) sweeper_.join();
}

void ReadDeadlines::sweep() {
    std::unique_lock guard(lock_);
    while (sweeping_) {
        const auto now = clock_();
        for (const auto& entry : slots_) {
            Slot* slot = entry.second.get();
            if (!slot->deadline || *slot->deadline > now) continue;
            shutdown(slot->fd, SHUT_RDWR);
            slot->deadline.reset();
        }
        wake_.wait_for(guard, kSweepInterval, [this] { return !sweeping_; });
    }
}

}  // namespace vantoro
