// The request log against a pipe nobody reads: writing never waits on it, what does not fit is dropped
// and counted, the count is written once writing resumes, and closing gives up after its grace.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "request_log.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

// A pipe that holds one page, so a few lines fill it.
class SmallPipe {
public:
    SmallPipe() {
        EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0);
        (void)::fcntl(ends_[1], F_SETPIPE_SZ, 4096);
    }
    ~SmallPipe() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    SmallPipe(const SmallPipe&) = delete;
    SmallPipe& operator=(const SmallPipe&) = delete;

    [[nodiscard]] int writeEnd() const { return ends_[1]; }
    // What the pipe holds until `text` has come, or until nothing more comes for `patience`.
    std::string readUntil(std::string_view text, int patienceMillis = 2000) {
        std::string in;
        while (in.find(text) == std::string::npos) {
            pollfd ready{ends_[0], POLLIN, 0};
            if (::poll(&ready, 1, patienceMillis) <= 0) break;
            char buffer[4096];
            const auto got = ::read(ends_[0], buffer, sizeof(buffer));
            if (got <= 0) break;
            in.append(buffer, static_cast<std::size_t>(got));
        }
        return in;
    }

private:
    int ends_[2] = {-1, -1};
};

std::string lineOf(int n) { return "GET /line/" + std::to_string(n) + " 200 " + std::string(200, 'x'); }

TEST(RequestLog, ALogNobodyReadsHoldsUpNoWriterAndTheDroppedLinesAreCountedWhenWritingResumes) {
    SmallPipe pipe;
    RequestLog log(pipe.writeEnd(), {.queuedLines = 8, .closingGrace = std::chrono::milliseconds(50)});
    constexpr int kLines = 200;

    for (int i = 0; i < kLines; ++i) log.write(lineOf(i));
    std::string written = pipe.readUntil("while the log was not read\n");
    log.write("GET /after 200");
    written += pipe.readUntil("GET /after 200\n");

    int seen = 0;
    for (int i = 0; i < kLines; ++i) seen += written.find("GET /line/" + std::to_string(i) + " ") != std::string::npos;
    const std::regex notice(R"(Z vantoro-config-server: dropped (\d+) request lines while the log was not read\n)");
    int dropped = 0;
    int notices = 0;
    for (auto it = std::sregex_iterator(written.begin(), written.end(), notice); it != std::sregex_iterator(); ++it) {
        dropped += std::stoi((*it)[1]);
        ++notices;
    }
    EXPECT_GE(notices, 1);
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(seen + dropped, kLines) << "every line is written or counted";
    EXPECT_THAT(written, HasSubstr("GET /after 200\n"));
    EXPECT_EQ(log.close(), 0u);
}

TEST(RequestLog, ClosingOnAFullPipeGivesUpAfterItsGraceAndCountsWhatItLeft) {
    SmallPipe pipe;
    RequestLog log(pipe.writeEnd(), {.queuedLines = 8, .closingGrace = std::chrono::milliseconds(50)});
    for (int i = 0; i < 100; ++i) log.write(lineOf(i));

    EXPECT_GT(log.close(), 0u);
    log.write("GET /after-close 200");
    EXPECT_THAT(pipe.readUntil("after-close", 0), ::testing::Not(HasSubstr("after-close")));
}

}  // namespace
}  // namespace vantoro::testing
