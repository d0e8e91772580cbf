// Owns every running task: starts them, resumes them when their wait is over, stops them by handle,
// by name or with their owner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/task.h"

namespace vantoro {

using TaskHandle = std::uint64_t;

class TaskScheduler {
public:
    TaskScheduler(const double* clock, const std::uint64_t* frame) : clock_(clock), frame_(frame) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task's first step at once; `owner` is the component that started it.
    TaskHandle start(Task task, const void* owner, std::string name);
    void stop(TaskHandle handle);
    void stopNamed(const void* owner, std::string_view name);
    void stopOwnedBy(const void* owner);
    void stopAll();
    [[nodiscard]] bool running(TaskHandle handle) const;
    [[nodiscard]] std::size_t count() const { return tasks_.size(); }

    // The task phase of a frame: resumes, in the order they began waiting, the tasks whose wait is over.
    void resumeDue();

    // The earliest game time a waiting task may resume: now for a wait on the next frame or on a condition
    // (conditions are polled once a frame), the deadline of a timed wait; FrameDemand::kNever when none waits.
    [[nodiscard]] double nextWake() const;

    // Called by the awaitables.
    void suspend(Task::Handle h, Wait wait);

private:
    struct Record {
        Task::Handle handle;
        const void* owner = nullptr;
        std::string name;
        bool stopped = false;
        bool runningNow = false;
    };
    struct Waiting {
        TaskHandle id;
        Wait wait;
        std::uint64_t sinceFrame;
        double until;
    };

    void run(TaskHandle id);
    void finish(TaskHandle id);
    [[nodiscard]] bool over(const Waiting& w) const;

    const double* clock_;
    const std::uint64_t* frame_;
    TaskHandle next_ = 1;
    std::unordered_map<TaskHandle, Record> tasks_;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> scratch_;
    std::vector<Waiting> keep_;
};

}  // namespace vantoro
