// A launch of the real binary up to the interstitial after a match: the ad holds the screen, the game
// hears nothing until the player closes it, and the dump shows the ad, the sandbox's record and the debugger.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;

bool holds(const nlohmann::json& records, const char* key, const char* value) {
    for (const auto& r : records)
        if (r.value(key, "") == value) return true;
    return false;
}

const nlohmann::json* objectNamed(const nlohmann::json& dump, const char* name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(SandboxAdScenario, TheInterstitialAfterAMatchHoldsTheScreenUntilItIsClosed) {
    ScratchDir dir;
    std::string script =
        "seconds 1.1\ntap accept_privacy\nseconds 1\nexpect-scene home\n"
        "tap play_btn\ntap tut_nxt_btn\ntap singlePlayer_btn\nframes 2\nexpect-scene game\nframes 2\n";
    // Cycling through the columns fills the board, so the match ends within our 21 moves.
    for (int i = 0; i < 42; ++i) script += "drop " + std::to_string(i % 7) + "\nseconds 1\n";
    script +=
        "expect-active gameOver_prompt\nexpect-active sandbox_ad\n"
        "expect-text sandbox_ad Interstitial · Velox unit Interstitial_Android\n"
        "dump " +
        (dir.path() / "during.json").string() +
        "\n"
        // Behind the ad, the game-over prompt's button and the back key do nothing.
        "tap main_btn_gameover\nkey back\nframes 2\nexpect-scene game\nexpect-active sandbox_ad\n"
        "seconds 5\ntap sandbox_ad_close\nframes 2\nexpect-inactive sandbox_ad\n"
        "dump " +
        (dir.path() / "after.json").string() +
        "\n"
        "tap main_btn_gameover\nframes 2\nexpect-scene home\n";
    const auto file = dir.write("match.txt", script);
    const auto run = runVantoro("--headless --seed 4 --reachable yes --ads-debug --script " + file.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto during = readJson(dir.path() / "during.json");
    const auto& ads = during["ads"];
    EXPECT_EQ(ads["screenAd"]["network"], "velox");
    EXPECT_EQ(ads["screenAd"]["format"], "interstitial");
    EXPECT_EQ(ads["screenAd"]["unit"], "Interstitial_Android");
    const auto* ad = objectNamed(during, "sandbox_ad");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ((*ad)["text"], "Interstitial · Velox unit Interstitial_Android");
    EXPECT_TRUE(holds(ads["sandbox"]["shows"], "unit", "Interstitial_Android"));
    EXPECT_EQ(ads["debugger"]["open"], true);
    EXPECT_TRUE(holds(ads["debugger"]["events"], "name", "OnInterLoadingAd"));
    EXPECT_EQ(ads["debugger"]["readiness"], (nlohmann::json{{"velox", true}, {"adcolony", true}, {"audience", true}}));

    const auto after = readJson(dir.path() / "after.json");
    EXPECT_TRUE(after["ads"]["screenAd"].is_null());
    bool completed = false;
    for (const auto& c : after["ads"]["sandbox"]["callbacks"])
        completed |= c.value("callback", "") == "onShowComplete" && c.value("detail", "") == "completed";
    EXPECT_TRUE(completed) << "closing the ad completes its show";
}

}  // namespace
}  // namespace vantoro::testing
