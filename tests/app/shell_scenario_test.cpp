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

// The back key closes the privacy page rather than opening the exit prompt over it; under the exit prompt
// neither a press beside its buttons nor F1 reaches the menu.
TEST(ShellScenario, WhileTheExitPromptIsOpenOnlyItsButtonsTakePresses) {
    ScratchDir dir;
    const auto file =
        dir.write("exit-prompt.txt",
                  "seconds 1.1\ntap accept_privacy\nframes 2\n"
                  "tap privacy_open\nexpect-active privacy_policy_prompt\n"
                  "key back\nframes 1\nexpect-inactive privacy_policy_prompt\nexpect-inactive exit_prompt\n"
                  "key back\nframes 1\nexpect-active exit_prompt\n"
                  "tap-at 120 300\nframes 1\nexpect-active exit_prompt\n"
                  "key f1\nframes 1\nexpect-inactive Panel_help\nexpect-active exit_prompt\n"
                  "tap exit_prompt_back\nframes 2\nexpect-inactive exit_prompt\n"
                  "key f1\nframes 1\nexpect-active Panel_help\n");
    const auto r = runVantoro("--headless --script " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A language that follows the system's is the one nearest to it at every start, unless --language says
// otherwise for the run; a language chosen on the settings page stays whatever the system says.
TEST(ShellScenario, ALanguageThatFollowsTheSystemIsStoredAgainAtEachStart) {
    ScratchDir dir;
    const std::string data = "--headless --data-dir " + (dir.path() / "data").string() + " --script ";
    const auto choose = dir.write("choose.txt",
                                  "seconds 1.1\ntap accept_privacy\nframes 2\ntap settings_btn\n"
                                  "tap language_system\nframes 2\nexpect-active Panel_settings\n"
                                  "expect-setting language_follows_system 1\nexpect-setting language_select german\n");
    const auto r1 = runVantoro(data + choose.string(), "env LC_ALL=de_DE.UTF-8");
    ASSERT_EQ(r1.exitCode, 0) << r1.output;

    struct Start {
        const char* locale;
        const char* flags;
        const char* stored;
    };
    const Start starts[] = {
        {"es_ES.UTF-8", "", "spanish"},
        {"nl_NL.UTF-8", "", "english"},
        {"es_ES.UTF-8", "--language korean ", "korean"},
        {"fr_FR.UTF-8", "", "france"},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(std::string(s.locale) + " " + s.flags);
        const auto check = dir.write("check.txt", std::string("frames 2\nexpect-setting language_select ") + s.stored +
                                                      "\nexpect-setting language_follows_system 1\n");
        const auto r = runVantoro(std::string(s.flags) + data + check.string(), std::string("env LC_ALL=") + s.locale);
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }

    const auto pick = dir.write("pick.txt",
                                "frames 70\ntap settings_btn\ntap language_italian\nframes 2\n"
                                "expect-setting language_follows_system 0\n");
    ASSERT_EQ(runVantoro(data + pick.string(), "env LC_ALL=fr_FR.UTF-8").exitCode, 0);
    const auto kept = dir.write("kept.txt", "frames 2\nexpect-setting language_select italian\n");
    const auto r2 = runVantoro(data + kept.string(), "env LC_ALL=fr_FR.UTF-8");
    EXPECT_EQ(r2.exitCode, 0) << r2.output;
}
