// The shared state of one job, for the jobs services' implementations: whoever claims it first runs it
// (a worker, the main thread's poll, or a caller that waits), exactly once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/jobs/jobs.h"

namespace vantoro {

class JobState {
public:
    explicit JobState(JobWork work) : work_(std::move(work)) {}

    // Runs the work on this thread unless it was begun or dropped already; whether it ran here.
    bool runIfQueued();
    // Ends a job not yet begun without running it; whether it did.
    bool dropIfQueued();
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
    [[nodiscard]] bool queued() const { return phase_.load(std::memory_order_acquire) == Phase::Queued; }
    [[nodiscard]] bool done() const { return phase_.load(std::memory_order_acquire) == Phase::Done; }
    // Until the work has ended, running it here if nobody has begun it.
    void finish();

private:
    enum class Phase : std::uint8_t { Queued, Running, Done };

    bool claim();
    void end();

    JobWork work_;
    std::atomic<Phase> phase_{Phase::Queued};
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::condition_variable ended_;
};

}  // namespace vantoro
