/*
 * Checks which addresses the desktop opener hands to xdg-open, what it logs when it refuses or
 * cannot start one, and how child processes are started and collected. Most opener tests inject a
 * FakeSpawner, so an address passes the opener's filter and ends as a recorded argument list with
 * no process started. The spawnProcess tests and the reaping test start real children. The table
 * of addresses is shared with the recording services, which must accept and refuse the same ones.
 */
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/desktop/desktop_url_opener.h"
#include "platform/services/recording_system_services.h"
#include "platform/services/system_services.h"
#include "platform/support/engine_fixture.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Remembers what it was asked to start and starts nothing.
struct FakeSpawner {
    std::vector<std::vector<std::string>> calls;
    // Error 0 reports a successful start; the child is -1 because no process exists. A test may
    // replace the answer before calling.
    SpawnResult answer{.error = 0, .child = -1};

    Spawner spawner() {
        // The lambda captures this, so the FakeSpawner must outlive the opener that holds the
        // function.
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return answer;
        };
    }
};

struct UrlCase {
    const char* url;
    bool opened;
};

// Used by two tests, so a new row must hold for both the desktop opener and the recording
// services. The rows cover upper-case schemes, shell characters that must pass unchanged, other
// schemes, missing hosts, and spaces or line breaks.
const std::vector<UrlCase> kUrls = {
    {"https://play.example.com/store/apps/details?id=vezod.iravar.vtr", true},
    {"http://maker.example/links/friendlink.aspx?id=1113", true},
    {"HTTPS://Example.COM", true},
    {"https://example.com/a;b$(touch${IFS}/tmp/x)'\"`|&", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.com/file", false},
    {"mailto:someone@example.com", false},
    {"httpsx://example.com", false},
    {"https:example.com", false},
    {"https://", false},
    {"http:///etc/passwd", false},
    {" https://example.com", false},
    {"https://example.com/a b", false},
    {"https://example.com/\n--help", false},
    {"--help", false},
    {"", false},
};

TEST(UrlOpener, OpensOnlyWebAddressesAndPassesThemAsOneArgumentToXdgOpen) {
    for (const auto& c : kUrls) {
        SCOPED_TRACE(c.url);
        FakeSpawner fake;
        DesktopUrlOpener opener(fake.spawner());
        LogCapture log;
        EXPECT_EQ(opener.open(c.url), c.opened);
        if (c.opened) {
            EXPECT_THAT(fake.calls, ElementsAre(ElementsAre("xdg-open", c.url)));
            EXPECT_THAT(log.lines(), IsEmpty());
        } else {
            EXPECT_THAT(fake.calls, IsEmpty());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_THAT(log.lines()[0], HasSubstr("only http:// and https://"));
            // The address with a line break in it must not put that break into the log, where its
            // second half would read as a separate entry.
            EXPECT_THAT(log.text(), ::testing::Not(HasSubstr("\n--help")));
        }
    }
}

TEST(UrlOpener, TheRecordingServicesAnswerAsTheDesktopDoesAndRememberEveryRequest) {
    RecordingSystemServices system;
    LogCapture log;
    std::vector<std::string> asked;
    for (const auto& c : kUrls) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(system.openUrl(c.url), c.opened);
        asked.emplace_back(c.url);
    }
    EXPECT_EQ(system.requestedUrls(), asked);
}

TEST(UrlOpener, AnOpenerThatCannotStartSaysSoInTheLog) {
    FakeSpawner fake;
    fake.answer = {.error = ENOENT, .child = -1};
    DesktopUrlOpener opener(fake.spawner());
    LogCapture log;
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_THAT(log.text(), HasSubstr("could not start xdg-open"));
    EXPECT_EQ(opener.runningChildren(), 0u);
}

TEST(SpawnProcess, PassesEveryArgumentVerbatimWithoutAShell) {
    const std::string tricky = "a;b $(exit 7) `exit 8` 'c' \"d\" | e";
    // The word after the script becomes $0, so the two copies arrive as $1 and $2. The script
    // exits with 0 only if they are equal and exactly two came; splitting at the spaces would
    // raise the count.
    const SpawnResult r = spawnProcess({"sh", "-c", R"([ "$1" = "$2" ] && [ $# -eq 2 ])", "sh", tricky, tricky});
    ASSERT_EQ(r.error, 0);
    int status = 0;
    ASSERT_EQ(waitpid(r.child, &status, 0), r.child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SpawnProcess, AMissingProgramReportsItsErrorInsteadOfAChild) {
    // An empty argument list names no program, so it is refused with EINVAL.
    EXPECT_EQ(spawnProcess({}).error, EINVAL);
    // The C library learns of a failed exec through the memory a vfork shares; qemu's user mode makes the
    // vfork a plain fork, so there the missing program comes back as a child that exits 127.
    if (test_support::underEmulator()) GTEST_SKIP() << "a failed exec cannot reach the parent under qemu";
    EXPECT_EQ(spawnProcess({"vantoro-no-such-program"}).error, ENOENT);
}

TEST(UrlOpener, ReapsAFinishedChildWithoutWaitingForIt) {
    pid_t started = -1;
    // Ignores the address and runs "true", which exits at once, so the opener has a real child to
    // collect and no browser opens. The id is kept for the checks below.
    DesktopUrlOpener opener([&](const std::vector<std::string>&) {
        SpawnResult r = spawnProcess({"true"});
        started = r.child;
        return r;
    });
    ASSERT_TRUE(opener.open("https://example.com"));
    ASSERT_GT(started, 0);
    EXPECT_EQ(opener.runningChildren(), 1u);
    // Waits for the exit but leaves the child for the opener to collect.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(started), &info, WEXITED | WNOWAIT), 0);
    opener.reapFinished();
    EXPECT_EQ(opener.runningChildren(), 0u);
    // The kernel no longer knows the child, which proves that reapFinished collected it and did
    // not merely drop it from its count.
    EXPECT_EQ(waitpid(started, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace vantoro::testing
