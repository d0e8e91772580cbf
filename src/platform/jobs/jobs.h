// The platform's jobs service: work too long for a frame (a search, a hint, making a sound) runs off the
// frame and is polled like a web request. A desktop runs it on worker threads; a platform without threads
// runs it on the main thread between frames. Results are read on the main thread once the handle says
// the job is done. No component starts a thread of its own.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vantoro {

class JobState;

// The work of one job. `stop` turns true when the job is cancelled or the service ends; long work checks it
// and returns early.
using JobWork = std::function<void(const std::atomic<bool>& stop)>;

// One submitted job, owned by whoever submitted it. Destroying the handle cancels the job.
class JobHandle {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<JobState> state) : state_(std::move(state)) {}
    ~JobHandle() { cancel(); }
    JobHandle(JobHandle&&) noexcept = default;
    JobHandle& operator=(JobHandle&& other) noexcept;
    JobHandle(const JobHandle&) = delete;
    JobHandle& operator=(const JobHandle&) = delete;

    // A job was submitted and the handle not yet cancelled.
    [[nodiscard]] bool pending() const { return state_ != nullptr; }
    // The work has ended (or was dropped before it began): what it wrote may be read now. Acquires what the
    // work released, so its results need no lock of their own.
    [[nodiscard]] bool done() const;
    // Until the work has ended; work nobody has begun runs here, on the calling thread.
    void wait() const;
    // Asks the work to stop without waiting; done() says when it has.
    void requestStop() const;
    // Asks the work to stop and waits until it has ended; work not yet begun never runs. Leaves the handle empty.
    void cancel();

private:
    std::shared_ptr<JobState> state_;
};

class Jobs {
public:
    virtual ~Jobs() = default;
    Jobs(const Jobs&) = delete;
    Jobs& operator=(const Jobs&) = delete;

    // Queues `work`; jobs begin in the order they were submitted. From the main thread.
    [[nodiscard]] JobHandle submit(JobWork work);
    // Called by the engine at the start of each frame, on the main thread: where there are no threads, queued
    // work runs here.
    virtual void poll() {}
    // Queued work waits for a frame to run in (the main thread's service); a worker thread needs none.
    [[nodiscard]] virtual bool needsFrames() const { return false; }
    // Waits for every job submitted so far, running here what has not begun. On a fixed clock the engine
    // calls it at the start of each frame, so what a frame submitted is done by the next on any machine.
    void finishAll();

protected:
    Jobs() = default;
    // Hands a new job to the implementation, which runs it (JobState::runIfQueued) when it can.
    virtual void enqueue(std::shared_ptr<JobState> job) = 0;
    // Asks every job not yet ended to stop and drops those not begun: for an implementation's destructor.
    void stopAll();

private:
    std::vector<std::weak_ptr<JobState>> submitted_;
};

}  // namespace vantoro
