#include "request_log.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

namespace vantoro {
namespace {

// How often a writer waiting on a full descriptor looks whether it is to stop.
constexpr int kPollMillis = 50;

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts)};
}

}  // namespace

// Owned by the writer thread as much as by the log, so a writer left behind at close never reads freed
// memory.
struct RequestLog::Shared {
    int fd;
    RequestLogLimits limits;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<std::string> queue;
    std::uint64_t unreported = 0;  // dropped since the last report
    bool writerWaiting = false;
    bool stopping = false;
    bool done = false;
    std::chrono::steady_clock::time_point giveUpAt;

    // Whole text out, waiting while the descriptor is full, until it is written, the descriptor fails or a
    // stop's grace is over. Writes of at most PIPE_BUF bytes once poll() says there is room never block on
    // a pipe.
    bool writeOut(std::string_view text) {
        while (!text.empty()) {
            pollfd ready{fd, POLLOUT, 0};
            const int polled = ::poll(&ready, 1, kPollMillis);
            if (polled < 0 && errno != EINTR) return false;
            if (polled <= 0) {
                if (pastGrace()) return false;
                continue;
            }
            if ((ready.revents & (POLLERR | POLLNVAL)) != 0) return false;
            const auto wrote = ::write(fd, text.data(), std::min<std::size_t>(text.size(), PIPE_BUF));
            if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (wrote < 0) return false;
            text.remove_prefix(static_cast<std::size_t>(wrote));
        }
        return true;
    }

    bool pastGrace() {
        const std::lock_guard guard(lock);
        return stopping && std::chrono::steady_clock::now() >= giveUpAt;
    }

    void run() {
        std::unique_lock guard(lock);
        for (;;) {
            writerWaiting = true;
            wake.wait(guard, [this] { return stopping || !queue.empty(); });
            writerWaiting = false;
            if (queue.empty()) break;
            std::string batch;
            std::uint64_t lines = 0;
            for (; !queue.empty() && batch.size() < PIPE_BUF; ++lines) {
                batch += queue.front();
                queue.pop_front();
            }
            const std::uint64_t dropped = unreported;
            guard.unlock();
            const bool wrote = writeOut(batch);
            const bool reported = wrote && dropped > 0 &&
                                  writeOut(utcNow() + " vantoro-config-server: dropped " + std::to_string(dropped) +
                                           " request lines while the log was not read\n");
            guard.lock();
            if (reported) unreported -= dropped;
            if (!wrote) unreported += lines;
            if (!wrote && stopping) break;
        }
        done = true;
        drained.notify_all();
    }
};

RequestLog::RequestLog(int fd, RequestLogLimits limits) : shared_(std::make_shared<Shared>()) {
    shared_->fd = fd;
    shared_->limits = limits;
    // The writer starts with every signal blocked: signals are for the thread that watches them, and one
    // taken here would end the process.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    std::thread([shared = shared_] { shared->run(); }).detach();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

RequestLog::~RequestLog() {
    if (!closed_) (void)close();
}

void RequestLog::write(const std::string& line) {
    std::string text = utcNow() + ' ' + line + '\n';
    bool wake = false;
    {
        const std::lock_guard guard(shared_->lock);
        if (shared_->stopping) return;
        if (shared_->queue.size() >= shared_->limits.queuedLines) {
            ++shared_->unreported;
            return;
        }
        shared_->queue.push_back(std::move(text));
        // A writer busy writing takes the line with its next batch, so a busy server wakes it rarely.
        wake = shared_->writerWaiting;
    }
    if (wake) shared_->wake.notify_one();
}

std::uint64_t RequestLog::close() {
    closed_ = true;
    std::unique_lock guard(shared_->lock);
    shared_->stopping = true;
    shared_->giveUpAt = std::chrono::steady_clock::now() + shared_->limits.closingGrace;
    shared_->wake.notify_all();
    // A little past the grace, since the writer notices it at its next poll.
    shared_->drained.wait_until(guard, shared_->giveUpAt + std::chrono::milliseconds(2 * kPollMillis),
                                [this] { return shared_->done; });
    return shared_->unreported + shared_->queue.size();
}

}  // namespace vantoro
