// A player's launches of the real binary: the first two with one data directory, the splash over the
// consent prompt, and the exit prompt over the privacy page.
#include <string>

#include <gtest/gtest.h>

#include "support/run_binary.h"

using namespace vantoro::test_support;

TEST(ShellScenario, FirstLaunchAsksConsentAndTheSecondGoesStraightHome) {
    ScratchDir dir;
    const std::string data = (dir.path() / "data").string();
    std::string first =
        "frames 2\n"
        "expect-scene startup\nexpect-active privacy_policy_prompt\nexpect-setting isPrivacyPolicy 1\n"
        "seconds 1.1\ntap accept_privacy\nframes 2\n"
        "expect-scene home\nexpect-setting isPrivacyPolicy 0\nexpect-active Panel_home\n"
        "key back\nframes 1\nexpect-active Panel_exit\nexpect-active exit_prompt_back\n"
        "key back\nframes 1\nexpect-active Panel_home\nexpect-inactive exit_prompt_back\n"
        "tap play_btn\nexpect-active Panel_tutorial\n"
        "tap tut_nxt_btn\nexpect-active Panel_players\n"
        "tap singlePlayer_btn\nframes 2\nexpect-scene game\nframes 2\n";
    // Cycling through the columns fills the board, so the match ends within our 21 moves.
    for (int i = 0; i < 42; ++i) first += "drop " + std::to_string(i % 7) + "\nseconds 1\n";
    // The game over brings an interstitial, which holds the screen until the player closes it.
    first +=
        "expect-active gameOver_prompt\nexpect-active sandbox_ad\nseconds 5\ntap sandbox_ad_close\n"
        "expect-inactive sandbox_ad\ntap main_btn_gameover\nframes 2\nexpect-scene home\n"
        "expect-active Panel_home\nexpect-inactive Panel_tutorial\n";
    const auto firstFile = dir.write("first.txt", first);
    const auto r1 =
        runVantoro("--headless --seed 4 --reachable yes --data-dir " + data + " --script " + firstFile.string());
    ASSERT_EQ(r1.exitCode, 0) << r1.output;

    const auto secondFile = dir.write("second.txt",
                                      "frames 2\nexpect-scene home\nexpect-inactive privacy_policy_prompt\n"
                                      "expect-setting isPrivacyPolicy 0\n");
    const auto r2 = runVantoro("--headless --data-dir " + data + " --script " + secondFile.string());
    EXPECT_EQ(r2.exitCode, 0) << r2.output;
}

TEST(ShellScenario, TheExitButtonQuitsTheApp) {
    ScratchDir dir;
    const auto file = dir.write("exit.txt",
                                "seconds 1.1\ntap accept_privacy\nframes 2\nkey back\nframes 1\n"
                                "tap exit_prompt_exit\nframes 5\nexpect-scene nowhere\n");
    // The quit ends the script before the last line could fail.
    const auto r = runVantoro("--headless --script " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The accept button stands at 400,348; for the first second the splash covers it, and the prompt beneath.
TEST(ShellScenario, WhileTheSplashIsUpAPressReachesNothingBeneathIt) {
    ScratchDir dir;
    const auto file = dir.write("splash.txt",
                                "frames 4\ntap-at 400 348\nframes 2\n"
                                "expect-scene startup\nexpect-setting isPrivacyPolicy 1\n"
                                "seconds 1.1\ntap-at 400 348\nframes 2\n"
                                "expect-scene home\nexpect-setting isPrivacyPolicy 0\n");
    const auto r = runVantoro("--headless --script " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ShellScenario, WhileTheExitPromptIsOpenOnlyItsButtonsTakePresses) {
    ScratchDir dir;
    const auto file = dir.write("exit-over-privacy.txt",
                                "seconds 1.1\ntap accept_privacy\nframes 2\n"
                                "tap privacy_open\nexpect-active privacy_policy_prompt\n"
                                "key back\nframes 1\nexpect-active exit_prompt\n"
                                "tap privacy_close\nexpect-active privacy_policy_prompt\nexpect-active exit_prompt\n"
                                "tap exit_prompt_back\nframes 2\nexpect-inactive exit_prompt\n"
                                "tap privacy_close\nexpect-inactive privacy_policy_prompt\n");
    const auto r = runVantoro("--headless --script " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}
