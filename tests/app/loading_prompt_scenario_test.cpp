// The game over of a real launch whose configuration server has switched interstitials off: no loading
// prompt stands between the player and the game-over prompt's buttons.
#include <string>

#include <gtest/gtest.h>

#include "http/running_config_server.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;

TEST(LoadingPromptScenario, WithInterstitialsSwitchedOffTheGameOverButtonsWorkAtOnce) {
    struct Case {
        const char* what;
        const char* config;
    };
    const Case cases[] = {
        {"an empty order", R"({ "banner": [3], "interstitial": [], "interstitialMode": 1, "rewarded": [3] })"},
        {"mode 3", R"({ "banner": [3], "interstitial": [3], "interstitialMode": 3, "rewarded": [3] })"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunningServer server(c.config);
        ScratchDir dir;
        std::string script =
            "seconds 1.1\ntap accept_privacy\nframes 2\ntap play_btn\ntap tut_nxt_btn\ntap multiPlayer_btn\n"
            "tap multipleNext_btn\nframes 2\nexpect-scene game\nframes 2\n";
        // Red fills column 0 while blue plays column 1, so red wins with the seventh piece.
        for (int i = 0; i < 7; ++i) script += "drop " + std::to_string(i % 2) + "\nseconds 1\n";
        script +=
            "seconds 1\nexpect-active gameOver_prompt\nexpect-inactive InterLoadingPrompt\n"
            "tap reset_btn_gameover\nframes 2\nexpect-scene game\nexpect-inactive gameOver_prompt\n";
        const auto file = dir.write("game-over.txt", script);
        const auto run = runVantoro("--headless --seed 4 --reachable yes --config-url http://127.0.0.1:" +
                                    std::to_string(server.port()) + " --script " + file.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

}  // namespace
}  // namespace vantoro::testing
