// The ads of a real launch: the binary asks the reference configuration server on loopback for its
// orders, the first network of each never fills, and the next one serves.
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "http/running_config_server.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;
using ::testing::HasSubstr;

// The numbers stand for networks and are tried left to right; the assertions below tie 6 to
// "audience", 4 to "adcolony" and 3 to "velox". Changing an order here means changing those
// expectations too.
constexpr auto kOrders = R"({
  "banner": [6, 4, 3],
  "interstitial": [4, 3],
  "interstitialMode": 1,
  "rewarded": [3]
})";

// Only the pairs named here are turned off. AdColony refuses interstitials but may still fill
// banners, which the banner order needs when it moves from 6 to 4.
constexpr auto kFirstNeverFills = R"({
  "seed": 3,
  "audience": { "banner": { "fill": false } },
  "adcolony": { "interstitial": { "fill": false } }
})";

// Compares one record at a time, so network, format and value must all sit in the same record.
// `key` names the field and `what` is the value wanted in it. A field that is absent reads as "",
// so a record without it simply doesn't match, and an empty list gives false.
bool holds(const nlohmann::json& records, const char* network, const char* format, const char* what, const char* key) {
    for (const auto& r : records)
        if (r.value("network", "") == network && r.value("format", "") == format && r.value(key, "") == what)
            return true;
    return false;
}

TEST(AdsScenario, TheSecondNetworkOfEachOrderServesWhenTheFirstNeverFills) {
    RunningServer server(kOrders);
    ScratchDir dir;
    const std::string data = (dir.path() / "data").string();
    const auto profile = dir.write("profile.json", kFirstNeverFills);
    std::string script =
        "seconds 1.1\ntap accept_privacy\nframes 2\nexpect-scene home\n"
        // The tutorial page wants a banner: Audience Network has none, so the order moves on to AdColony.
        "tap play_btn\nseconds 1\ntap tut_nxt_btn\ntap singlePlayer_btn\nframes 2\nexpect-scene game\nframes 2\n";
    // `i % 7` runs through 0 to 6 six times, 42 drops in all, with a second between them; the
    // script then expects the game to be over.
    for (int i = 0; i < 42; ++i) script += "drop " + std::to_string(i % 7) + "\nseconds 1\n";
    // The first dump must come before the tap on the close button, while the interstitial is still
    // up; the second is taken back at home.
    script +=
        "expect-active gameOver_prompt\nexpect-active sandbox_ad\n"
        "dump " +
        (dir.path() / "during.json").string() +
        "\n"
        "seconds 5\ntap sandbox_ad_close\nframes 3\nexpect-inactive sandbox_ad\n"
        "tap main_btn_gameover\nframes 2\nexpect-scene home\nseconds 1\n"
        "dump " +
        (dir.path() / "after.json").string() + "\n";
    const auto file = dir.write("ads.txt", script);
    const auto run = runVantoro("--headless --seed 4 --reachable yes --data-dir " + data +
                                " --config-url http://127.0.0.1:" + std::to_string(server.port()) + " --ads-sandbox " +
                                profile.string() + " --script " + file.string());
    // Stops here on failure, since the dumps read below may not have been written.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto during = readJson(dir.path() / "during.json")["ads"];
    EXPECT_EQ(during["fulladPriority"], nlohmann::json::array({4, 3}));
    EXPECT_EQ(during["bannerPriority"], nlohmann::json::array({6, 4, 3}));
    EXPECT_EQ(during["fullAdId"], 3);
    const auto& sandbox = during["sandbox"];
    // AdColony must have been asked as well as not shown: without this check, an order that
    // skipped it altogether would pass.
    EXPECT_TRUE(holds(sandbox["calls"], "adcolony", "interstitial", "requestInterstitial", "call"));
    EXPECT_TRUE(holds(sandbox["shows"], "velox", "interstitial", "show", "show")) << sandbox["shows"].dump();
    EXPECT_FALSE(holds(sandbox["shows"], "adcolony", "interstitial", "show", "show"));

    const auto after = readJson(dir.path() / "after.json")["ads"];
    EXPECT_TRUE(holds(after["sandbox"]["calls"], "audience", "banner", "loadAd", "call"));
    EXPECT_EQ(after["bannerId"], 4) << "the banner moved on to AdColony";
    EXPECT_TRUE(holds(after["sandbox"]["calls"], "adcolony", "banner", "requestAdView", "call"));

    // The log lies in the folder given as --data-dir. It is read as one string, so the checks
    // below prove that each event is there, not their order.
    std::ifstream analytics(dir.path() / "data" / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    for (const char* text :
         {"Interstitial_Android :Load ", "Interstitial_Android :OnVeloxAdsAdLoaded ", "Interstitial_Android :Show ",
          "Interstitial_Android :OnVeloxAdsShowStart ", "Interstitial_Android :OnVeloxAdsShowComplete "})
        EXPECT_THAT(lines.str(), HasSubstr(text));
    EXPECT_THAT(server.lines(), ::testing::SizeIs(::testing::Ge(3u))) << "one request per format";
}

}  // namespace
}  // namespace vantoro::testing
