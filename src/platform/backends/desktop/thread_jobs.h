// The desktop's jobs: worker threads, started as jobs need them up to a limit and kept until the service
// ends, so a search and the sounds made meanwhile each have one and neither waits for the other.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/jobs/jobs.h"

namespace vantoro {

class ThreadJobs final : public Jobs {
public:
    static constexpr std::size_t kWorkers = 2;

    explicit ThreadJobs(std::size_t maxWorkers = kWorkers) : maxWorkers_(maxWorkers) {}
    // Asks every job still running to stop, drops those not begun and waits for the workers to end.
    ~ThreadJobs() override;
    ThreadJobs(const ThreadJobs&) = delete;
    ThreadJobs& operator=(const ThreadJobs&) = delete;

    [[nodiscard]] std::size_t workers() const;

private:
    void enqueue(std::shared_ptr<JobState> job) override;
    void work();

    const std::size_t maxWorkers_;
    mutable std::mutex lock_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<JobState>> queue_;
    std::size_t idle_ = 0;
    bool ending_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace vantoro
