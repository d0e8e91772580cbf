// Whether the network counts as up comes from the command line, not from the machine the test runs on:
// the reward button finds a connection, or none, exactly as it is told.
#include <string>

#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;

TEST(ReachabilityScenario, TheRewardButtonFollowsTheReachabilityOfTheRun) {
    struct Case {
        const char* reachable;
        const char* shown;
        const char* hidden;
    };
    for (const Case c : {Case{"yes", "LoadingPrompt", "SorryPrompt"}, Case{"no", "SorryPrompt", "LoadingPrompt"}}) {
        SCOPED_TRACE(c.reachable);
        ScratchDir dir;
        const auto file =
            dir.write("reward.txt", std::string("frames 2\ntap accept_privacy\nframes 2\nexpect-scene home\n"
                                                "frames 2\ntap AdCoButton\nframes 2\nexpect-active ") +
                                        c.shown + "\nexpect-inactive " + c.hidden + "\n");
        const auto r =
            runVantoro(std::string("--headless --seed 1 --reachable ") + c.reachable + " --script " + file.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }
}

}  // namespace
}  // namespace vantoro::testing
