/*
 * Runs queued jobs from the front of a queue that may also hold jobs ended elsewhere, which are
 * skipped.
 */
#include "platform/jobs/main_thread_jobs.h"

#include <algorithm>

#include "platform/jobs/job_state.h"

namespace vantoro {

void MainThreadJobs::dropEnded() {
    while (!queue_.empty() && !queue_.front()->queued()) queue_.pop_front();
}

void MainThreadJobs::poll() {
    const auto until = clock_() + budget_;
    dropEnded();
    bool first = true;
    // With 8 ms and jobs of 5 ms, the second begins at 5 and ends at 10; the third waits for the
    // next poll.
    while (!queue_.empty() && (first || clock_() < until)) {
        const std::shared_ptr<JobState> job = std::move(queue_.front());
        queue_.pop_front();
        job->runIfQueued();
        first = false;
        dropEnded();
    }
}

bool MainThreadJobs::needsFrames() const {
    return std::any_of(queue_.begin(), queue_.end(), [](const auto& job) { return job->queued(); });
}

}  // namespace vantoro
