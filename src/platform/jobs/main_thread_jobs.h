// Jobs for a platform without threads (a browser without workers), and the deterministic service tests get:
// queued work runs on the main thread at the start of the next frame, each job whole, one after another
// while the frame's budget lasts and at least one a frame. A job cannot be cut into slices (a search is one
// recursive descent), so a long one holds its frame; the frame that submitted it is shown first.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "platform/jobs/jobs.h"

namespace vantoro {

class MainThreadJobs final : public Jobs {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kFrameBudget{8};

    // `clock` measures the budget; a test hands in its own.
    explicit MainThreadJobs(std::chrono::steady_clock::duration budget = kFrameBudget,
                            Clock clock = std::chrono::steady_clock::now)
        : budget_(budget), clock_(std::move(clock)) {}
    // Drops what never ran: without threads nothing can be running.
    ~MainThreadJobs() override { stopAll(); }
    MainThreadJobs(const MainThreadJobs&) = delete;
    MainThreadJobs& operator=(const MainThreadJobs&) = delete;

    void poll() override;
    [[nodiscard]] bool needsFrames() const override;

private:
    void enqueue(std::shared_ptr<JobState> job) override { queue_.push_back(std::move(job)); }
    // Forgets the jobs at the front that have ended (cancelled, or run by a caller that waited).
    void dropEnded();

    std::chrono::steady_clock::duration budget_;
    Clock clock_;
    std::deque<std::shared_ptr<JobState>> queue_;
};

}  // namespace vantoro
