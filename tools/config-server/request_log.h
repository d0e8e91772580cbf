// The request log as the server writes it: each line, stamped with the time, goes into a bounded queue
// that a writer thread of its own empties onto a descriptor (stdout), so a log nobody reads never holds up
// a request or a stop. Lines that find the queue full are dropped and counted, and the count is written
// once, as a line of its own, when writing resumes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vantoro {

struct RequestLogLimits {
    // Lines waiting for the writer: a few seconds of a busy server's log.
    std::size_t queuedLines = 16'384;
    // How long closing waits for the queue to be written before it leaves the rest.
    std::chrono::milliseconds closingGrace{1'000};
};

class RequestLog {
public:
    RequestLog(int fd, RequestLogLimits limits = {});
    // Closes, if close() has not.
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // From any thread; never waits on the descriptor.
    void write(const std::string& line);
    // Writes what is queued within the grace and stops the writer, which is left behind when the
    // descriptor takes no more. Returns how many lines were dropped and never reported in the log.
    std::uint64_t close();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    bool closed_ = false;
};

}  // namespace vantoro
