/*
 * Runs queued jobs on worker threads that share one queue under lock_. A job is taken from the
 * front and run with the lock released, so others can be queued meanwhile.
 */
#include "platform/backends/desktop/thread_jobs.h"

#include "platform/jobs/job_state.h"

namespace vantoro {

ThreadJobs::~ThreadJobs() {
    stopAll();
    {
        const std::lock_guard guard(lock_);
        // Set under the lock, so a worker about to sleep cannot miss the wake-up that follows.
        ending_ = true;
    }
    queued_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::size_t ThreadJobs::workers() const {
    const std::lock_guard guard(lock_);
    return workers_.size();
}

void ThreadJobs::enqueue(std::shared_ptr<JobState> job) {
    {
        const std::lock_guard guard(lock_);
        queue_.push_back(std::move(job));
        if (idle_ == 0 && workers_.size() < maxWorkers_) workers_.emplace_back([this] { work(); });
    }
    queued_.notify_one();
}

void ThreadJobs::work() {
    std::unique_lock guard(lock_);
    for (;;) {
        ++idle_;
        queued_.wait(guard, [this] { return ending_ || !queue_.empty(); });
        --idle_;
        // Awake with nothing queued means the service is ending.
        if (queue_.empty()) return;
        const std::shared_ptr<JobState> job = std::move(queue_.front());
        queue_.pop_front();
        guard.unlock();
        job->runIfQueued();
        guard.lock();
    }
}

}  // namespace vantoro
