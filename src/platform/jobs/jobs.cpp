/*
 * Moves each job from Queued through Running to Done and ties handles and the service to that
 * state. Whoever wins claim() alone touches the work and then calls end(), which wakes threads
 * blocked in finish(). A handle shares ownership of the state, while the service's own list holds
 * weak pointers for finishAll and stopAll.
 */
#include "platform/jobs/jobs.h"

#include <algorithm>
#include <exception>

#include <spdlog/spdlog.h>

#include "platform/jobs/job_state.h"

namespace vantoro {

bool JobState::claim() {
    Phase expected = Phase::Queued;
    return phase_.compare_exchange_strong(expected, Phase::Running, std::memory_order_acq_rel);
}

void JobState::end() {
    // Its captures go on the thread that ran it, before anyone may read its results.
    work_ = nullptr;
    {
        const std::lock_guard guard(lock_);
        // Stored under the lock, so it cannot fall between a waiter's check and its sleep, which
        // would lose the wake-up.
        phase_.store(Phase::Done, std::memory_order_release);
    }
    ended_.notify_all();
}

bool JobState::runIfQueued() {
    if (!claim()) return false;
    try {
        work_(stop_);
    } catch (const std::exception& e) {
        spdlog::error("a job failed: {}", e.what());
    }
    // Reached after a caught exception too, so waiters still wake.
    end();
    return true;
}

bool JobState::dropIfQueued() {
    if (!claim()) return false;
    end();
    return true;
}

void JobState::finish() {
    if (runIfQueued()) return;
    std::unique_lock guard(lock_);
    ended_.wait(guard, [this] { return phase_.load(std::memory_order_acquire) == Phase::Done; });
}

JobHandle& JobHandle::operator=(JobHandle&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

bool JobHandle::done() const { return !state_ || state_->done(); }

void JobHandle::wait() const {
    if (state_) state_->finish();
}

void JobHandle::requestStop() const {
    if (state_) state_->requestStop();
}

void JobHandle::cancel() {
    if (!state_) return;
    state_->requestStop();
    // A failed drop means the work has begun or ended, so finish() only waits here.
    if (!state_->dropIfQueued()) state_->finish();
    state_.reset();
}

JobHandle Jobs::submit(JobWork work) {
    auto state = std::make_shared<JobState>(std::move(work));
    // Ended jobs leave the list here, which keeps it from growing with every submit.
    std::erase_if(submitted_, [](const std::weak_ptr<JobState>& job) {
        const auto live = job.lock();
        return !live || live->done();
    });
    submitted_.push_back(state);
    enqueue(state);
    return JobHandle(std::move(state));
}

void Jobs::finishAll() {
    // The list is taken out first: a job run here may submit another, which would change the
    // vector under the loop.
    for (const auto& job : std::exchange(submitted_, {}))
        if (const auto live = job.lock()) live->finish();
}

void Jobs::stopAll() {
    for (const auto& job : std::exchange(submitted_, {}))
        if (const auto live = job.lock()) {
            live->requestStop();
            live->dropIfQueued();
        }
}

}  // namespace vantoro
