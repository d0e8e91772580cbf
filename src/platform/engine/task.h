// Resumable tasks: C++20 coroutines polled by the frame loop. A `Task` is a move-only handle to a
// coroutine that has not started; the scheduler runs its first step when it is started and resumes
// it, in the order tasks began waiting, once its wait is over.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/compat/coroutine.h"

namespace vantoro {

class TaskScheduler;

enum class WaitKind : std::uint8_t { Frame, Seconds, Until };

struct Wait {
    WaitKind kind = WaitKind::Frame;
    double seconds = 0;
    std::function<bool()> ready;
};

class [[nodiscard]] Task {
public:
    struct promise_type {
        TaskScheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. A wait begun in one frame is never over before the next frame.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {Wait{WaitKind::Frame, 0, {}}}; }
inline WaitAwaiter waitSeconds(double s) { return {Wait{WaitKind::Seconds, s, {}}}; }
// Polled once a frame in the task phase; a request that completed in this frame's poll resumes now.
inline WaitAwaiter waitUntil(std::function<bool()> ready) { return {Wait{WaitKind::Until, 0, std::move(ready)}}; }

}  // namespace vantoro
