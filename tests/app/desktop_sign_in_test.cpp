// A launch of the real binary on the desktop stand-ins: the games service answers a moment later, as a
// phone's does, so the start-up finds the player not signed in and asks the activity for the sign-in.
#include <string>

#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(DesktopSignIn, TheStartUpAsksForTheSignInOnceAndItCompletesLater) {
    ScratchDir dir;
    const auto script = dir.write("launch.txt", "frames 2\nexpect-scene startup\nseconds 3\n");
    const auto run = runVantoro("--headless --seed 3 --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Only the activity's own sign-in, started from "onSignInButtonClicked", reports its outcome.
    EXPECT_EQ(countOf(run.output, "games service: sign-in succeeded"), 1u) << run.output;
}

}  // namespace
}  // namespace vantoro::testing
