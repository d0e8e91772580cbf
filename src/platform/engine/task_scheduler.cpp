#include "platform/engine/task_scheduler.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/frame_demand.h"

namespace vantoro {

void WaitAwaiter::await_suspend(Task::Handle h) { h.promise().scheduler->suspend(h, std::move(wait)); }

TaskScheduler::~TaskScheduler() {
    for (auto& [id, rec] : tasks_) rec.handle.destroy();
}

TaskHandle TaskScheduler::start(Task task, const void* owner, std::string name) {
    auto h = task.release();
    if (!h) return 0;
    const TaskHandle id = next_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    tasks_.emplace(id, Record{h, owner, std::move(name)});
    run(id);
    return id;
}

void TaskScheduler::run(TaskHandle id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    Record& rec = it->second;  // stays valid: other tasks may be added while this one runs
    rec.runningNow = true;
    rec.handle.resume();
    rec.runningNow = false;
    if (auto error = rec.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            spdlog::error("task '{}' ended by an error: {}", rec.name, e.what());
        } catch (...) {
            spdlog::error("task '{}' ended by an unknown error", rec.name);
        }
    }
    if (rec.stopped || rec.handle.done()) finish(id);
}

void TaskScheduler::finish(TaskHandle id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    it->second.handle.destroy();
    tasks_.erase(it);
}

void TaskScheduler::suspend(Task::Handle h, Wait wait) {
    const double until = wait.kind == WaitKind::Seconds ? *clock_ + wait.seconds : 0;
    waiting_.push_back({h.promise().id, std::move(wait), *frame_, until});
}

void TaskScheduler::stop(TaskHandle handle) {
    auto it = tasks_.find(handle);
    if (it == tasks_.end()) return;
    it->second.stopped = true;
    // A task that stops itself is destroyed once it has suspended, never while its frame runs.
    if (!it->second.runningNow) finish(handle);
}

void TaskScheduler::stopNamed(const void* owner, std::string_view name) {
    std::vector<TaskHandle> ids;
    for (const auto& [id, rec] : tasks_)
        if (rec.owner == owner && rec.name == name) ids.push_back(id);
    for (auto id : ids) stop(id);
}

void TaskScheduler::stopOwnedBy(const void* owner) {
    std::vector<TaskHandle> ids;
    for (const auto& [id, rec] : tasks_)
        if (rec.owner == owner) ids.push_back(id);
    for (auto id : ids) stop(id);
}

void TaskScheduler::stopAll() {
    std::vector<TaskHandle> ids;
    for (const auto& [id, rec] : tasks_) ids.push_back(id);
    for (auto id : ids) stop(id);
}

bool TaskScheduler::running(TaskHandle handle) const {
    auto it = tasks_.find(handle);
    return it != tasks_.end() && !it->second.stopped;
}

bool TaskScheduler::over(const Waiting& w) const {
    if (*frame_ <= w.sinceFrame) return false;
    switch (w.wait.kind) {
        case WaitKind::Frame: return true;
        // A fixed step summed in floating point lands a hair short of the mark; that must not cost a frame.
        case WaitKind::Seconds: return *clock_ + 1e-9 >= w.until;
        case WaitKind::Until: return !w.wait.ready || w.wait.ready();
    }
    return true;
}

double TaskScheduler::nextWake() const {
    double wake = FrameDemand::kNever;
    for (const auto& w : waiting_) {
        const auto it = tasks_.find(w.id);
        if (it == tasks_.end() || it->second.stopped) continue;
        wake = std::min(wake, w.wait.kind == WaitKind::Seconds ? w.until : *clock_);
    }
    return wake;
}

void TaskScheduler::resumeDue() {
    // The three buffers trade places every frame, so a steady state allocates nothing.
    scratch_.clear();
    scratch_.swap(waiting_);
    keep_.clear();
    for (auto& w : scratch_) {
        auto it = tasks_.find(w.id);
        if (it == tasks_.end() || it->second.stopped) continue;
        bool due = false;
        try {
            due = over(w);
        } catch (const std::exception& e) {
            // A wait condition that fails ends its task, as an error inside the task would.
            spdlog::error("task '{}' ended by its wait condition: {}", it->second.name, e.what());
            finish(w.id);
            continue;
        }
        if (due)
            run(w.id);
        else
            keep_.push_back(std::move(w));
    }
    // Tasks still waiting began before those that suspended during this phase.
    keep_.insert(keep_.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
    waiting_.swap(keep_);
}

}  // namespace vantoro
