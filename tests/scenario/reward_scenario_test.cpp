// The rewarded video on the real binary, from the reward button on the home menu through the sandbox
// video to the claim, with the orders from the reference configuration server on loopback.
#include <string>

#include <gtest/gtest.h>

#include "http/running_config_server.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;

constexpr auto kVeloxFirst = R"({
  "banner": [3],
  "interstitial": [3],
  "interstitialMode": 1,
  "rewarded": [3]
})";

// A player who accepted the consent at an earlier launch and has 120 coins.
class Player {
public:
    Player() {
        auto store = openSettingsStore(data());
        store->setInt("isPrivacyPolicy", 0);
        store->setInt("Total_money", 120);
    }

    [[nodiscard]] std::string data() const { return (dir.path() / "data").string(); }
    [[nodiscard]] int storedCoins() const { return openSettingsStore(data())->getInt("Total_money"); }

    // Runs `script` once the home menu is up with its reward button; `args` go before the script. On the
    // fixed clock a frame waits for the web requests in flight, so the exchanges with the configuration
    // server are applied within the first frames and the first seconds leave the networks time to start.
    RunResult play(const std::string& args, const std::string& script, const std::string& profile = "{}") const {
        const auto profileFile = dir.write("profile.json", profile);
        const auto file = dir.write("script.txt",
                                    "seconds 20\nexpect-scene home\nexpect-text homeCoinsLbl 120\n"
                                    "expect-active AdCoButton\n" +
                                        script);
        return runVantoro("--headless --seed 2 --data-dir " + data() + " --ads-sandbox " + profileFile.string() + " " +
                          args + " --script " + file.string());
    }

    ScratchDir dir;
};

// The server on loopback, on a device whose network is up.
std::string serverArgs(const RunningServer& server) {
    return "--reachable yes --config-url http://127.0.0.1:" + std::to_string(server.port());
}

TEST(RewardScenario, AVideoWatchedToTheEndIsClaimedInThePlayersLanguageAndKept) {
    RunningServer server(kVeloxFirst);
    Player player;
    const auto r = player.play(serverArgs(server) + " --language german",
                               "tap AdCoButton\nexpect-active LoadingPrompt\nseconds 1\n"
                               "expect-inactive LoadingPrompt\nexpect-active sandbox_ad\n"
                               "seconds 2\ntap sandbox_ad_close\nframes 3\nexpect-inactive sandbox_ad\n"
                               "expect-active VideoAddCongoPrompt\nexpect-text videoAmount 50\n"
                               "expect-text lbl_2 Du hast erhalten\nexpect-text lbl Belohnung!\n"
                               "expect-text Label Abholen\n"
                               "tap videoOkyBtn\nexpect-inactive VideoAddCongoPrompt\n"
                               "expect-setting Total_money 170\nexpect-text homeCoinsLbl 170\n",
                               R"({ "velox": { "rewarded": { "length": 2 } } })");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(player.storedCoins(), 170);
}

// On a phone held upright and on its side, at twice the density, with the mediation debugger open over the
// ad: each control is pressed where it is drawn in that arrangement.
TEST(RewardScenario, OnAPhoneHeldEitherWayTheVideoIsWatchedClosedAndClaimed) {
    RunningServer server(kVeloxFirst);
    for (const char* size : {"390x844", "844x390"}) {
        SCOPED_TRACE(size);
        Player player;
        const auto r =
            player.play(serverArgs(server) + " --size " + size + " --density 2 --ads-debug --language russian",
                        "tap AdCoButton\nexpect-active LoadingPrompt\nseconds 1\n"
                        "expect-active sandbox_ad\nseconds 2\ntap sandbox_ad_close\nframes 3\n"
                        "expect-inactive sandbox_ad\nexpect-active VideoAddCongoPrompt\n"
                        "expect-text Label Забрать\ntap videoOkyBtn\nexpect-inactive VideoAddCongoPrompt\n"
                        "expect-setting Total_money 170\n",
                        R"({ "velox": { "rewarded": { "length": 2 } } })");
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
}

TEST(RewardScenario, ASkippedVideoCreditsNothing) {
    RunningServer server(kVeloxFirst);
    Player player;
    const auto r = player.play(serverArgs(server),
                               "tap AdCoButton\nseconds 1\nexpect-active sandbox_ad\nseconds 2\n"
                               "expect-inactive sandbox_ad\nframes 3\nexpect-inactive VideoAddCongoPrompt\n"
                               "expect-setting Total_money 120\nexpect-text homeCoinsLbl 120\n",
                               R"({ "velox": { "rewarded": { "show": "skipped" } } })");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(player.storedCoins(), 120);
}

TEST(RewardScenario, OfflineTheApologyShowsAndItsOkClosesIt) {
    Player player;
    const auto r = player.play("--offline",
                               "tap AdCoButton\nexpect-active SorryPrompt\nexpect-inactive LoadingPrompt\n"
                               "seconds 20\nexpect-active SorryPrompt\n"
                               "tap SorryOk\nexpect-inactive SorryPrompt\nexpect-scene home\n"
                               "expect-setting Total_money 120\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(RewardScenario, ALoadingPromptForANetworkThatNeverAnswersClosesItselfAfterFifteenSeconds) {
    RunningServer server(kVeloxFirst);
    Player player;
    const auto r = player.play(serverArgs(server),
                               "tap AdCoButton\nexpect-active LoadingPrompt\nseconds 7.5\n"
                               "expect-text PERCENTAGE 50%\nseconds 7.4\nexpect-active LoadingPrompt\n"
                               "seconds 0.2\nexpect-inactive LoadingPrompt\nexpect-inactive SorryPrompt\n"
                               "expect-inactive sandbox_ad\nexpect-setting Total_money 120\n",
                               R"({ "velox": { "rewarded": { "loadDelay": "never" } } })");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace vantoro::testing
