// Deadlines for reading each request: its head as a whole, and then its body as a whole, so a client that
// trickles its header lines or its body is cut off when that part is not complete in time, however often
// it sends a byte. The HTTP library's own time-out only counts silence, so a sweeper of its own shuts
// such sockets down, and the library then closes them.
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

struct ReadAllowances {
    std::chrono::milliseconds head;
    std::chrono::milliseconds body;
};

class ReadDeadlines {
public:
    // One connection's place in the table; the HTTP library keeps the pointer for the connection's life.
    struct Slot {
        int fd = -1;
        std::optional<std::chrono::steady_clock::time_point> deadline;  // none while a request is in hand
    };

    ReadDeadlines(ReadAllowances allowances, SteadyClock clock);
    ~ReadDeadlines();
    ReadDeadlines(const ReadDeadlines&) = delete;
    ReadDeadlines& operator=(const ReadDeadlines&) = delete;

    // The head's clock starts when a connection opens and again after each reply, when a kept-alive
    // connection waits for its next head; the body's when the head is complete.
    [[nodiscard]] Slot* opened(int fd);
    void headComplete(Slot* slot);
    // The whole request is read: what is left is the server's to do, and the idle time-out's to watch.
    void bodyComplete(Slot* slot);
    void replied(Slot* slot);
    // Before the library closes the socket, so a swept descriptor is never one it has handed on.
    void closed(Slot* slot);

    void startSweeping();
    void stopSweeping();

private:
    void sweep();
    void setDeadline(Slot* slot, std::optional<std::chrono::milliseconds> allowance);

    ReadAllowances allowances_;
    SteadyClock clock_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool sweeping_ = false;
    std::unordered_map<Slot*, std::unique_ptr<Slot>> slots_;
    std::thread sweeper_;
};

}  // namespace vantoro
