// A deadline for each request head as a whole: a client that trickles its header lines is cut off when
// the head is not complete in time, however often it sends a byte. The HTTP library's own time-out only
// counts silence, so a sweeper of its own shuts such sockets down, and the library then closes them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace vantoro {

using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

class HeadDeadlines {
public:
    // One connection's place in the table; the HTTP library keeps the pointer for the connection's life.
    struct Slot {
        int fd = -1;
        std::optional<std::chrono::steady_clock::time_point> deadline;  // none while a request is in hand
    };

    HeadDeadlines(std::chrono::milliseconds allowance, SteadyClock clock);
    ~HeadDeadlines();
    HeadDeadlines(const HeadDeadlines&) = delete;
    HeadDeadlines& operator=(const HeadDeadlines&) = delete;

    // The clock starts when a connection opens and again after each reply, when a kept-alive connection
    // waits for its next head.
    [[nodiscard]] Slot* opened(int fd);
    void headComplete(Slot* slot);
    void replied(Slot* slot);
    // Before the library closes the socket, so a swept descriptor is never one it has handed on.
    void closed(Slot* slot);

    void startSweeping();
    void stopSweeping();

private:
    void sweep();

    std::chrono::milliseconds allowance_;
    SteadyClock clock_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool sweeping_ = false;
    std::unordered_map<Slot*, std::unique_ptr<Slot>> slots_;
    std::thread sweeper_;
};

}  // namespace vantoro
