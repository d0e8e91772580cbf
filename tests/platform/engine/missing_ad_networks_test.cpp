// An engine handed no ad networks: the game still runs, every request for an ad goes unanswered as a
// network without ads would leave it, and the log says once per operation that the networks are missing.
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/script.h"
#include "app/script_runner.h"
#include "app/scripted_backend.h"
#include "app/snapshot.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/device/fixed_device_info.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "platform/support/engine_fixture.h"
#include "scenes/scenes.h"

namespace vantoro::testing {
namespace {

// How often each "NETWORK: OPERATION" was logged as asked of the missing networks.
std::map<std::string, int> missingReports(const LogCapture& log) {
    constexpr std::string_view kPrefix = "warning ad networks: none handed to the engine; ";
    constexpr std::string_view kSuffix = ": answered as unavailable";
    std::map<std::string, int> counts;
    for (const std::string& line : log.lines())
        if (line.starts_with(kPrefix) && line.ends_with(kSuffix))
            ++counts[line.substr(kPrefix.size(), line.size() - kPrefix.size() - kSuffix.size())];
    return counts;
}

TEST(EngineWithoutAdNetworks, AMatchWithTheRewardButtonPressedRunsAndTheMissingNetworksAreLoggedOnce) {
    const LogCapture log;
    HeadlessBackend headless({800, 480}, 1.0 / 60);
    ScriptedBackend backend(headless);
    MemorySettings settings;
    // A device that is online, so the reward button and the match's end ask the networks instead of apologising.
    FixedDeviceInfo device;
    device.facts.reachable = true;
    Engine engine(
        backend, settings,
        {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS, .services = {.device = &device}});
    // The reward button stands in a match against the device, which the best level ends soon.
    settings.setString("ai_level", "perfect");
    settings.setString("first_move", "player");
    registerScenes(engine);
    engine.loadScene("startup");
    std::string text =
        "seconds 2\ntap accept_privacy\nframes 2\nexpect-scene home\nseconds 2\n"
        "tap AdCoButton\nexpect-active LoadingPrompt\nseconds 16\nexpect-inactive LoadingPrompt\n"
        "tap play_btn\ntap tut_nxt_btn\ntap singlePlayer_btn\nframes 2\nexpect-scene game\n";
    // The player goes round the columns; presses after the end land on the board beside the prompt.
    for (int i = 0; i < 21; ++i) text += "drop " + std::to_string(i % 7) + "\nseconds 1\n";
    text += "seconds 1\nexpect-active gameOver_prompt\ntap AdCoButton\nseconds 16\nexpect-active gameOver_prompt\n";
    const ScriptParse script = parseScript(text, "no-ads.txt");
    ASSERT_EQ(script.error, "");
    ScriptRunner runner(engine, backend, "no-ads.txt", script.commands);
    EXPECT_EQ(runner.run(), 0) << runner.message();

    const auto counts = missingReports(log);
    for (const char* asked : {"velox: initialize", "adcolony: configure", "audience: initialize"})
        EXPECT_TRUE(counts.contains(asked)) << asked << " is asked for at start-up and again for each format";
    for (const auto& [operation, count] : counts) EXPECT_EQ(count, 1) << operation;

    // The dump has the ad engine's fields, and no sandbox record where no sandbox runs.
    const nlohmann::json ads = snapshot(engine)["ads"];
    EXPECT_TRUE(ads.contains("bannerPriority"));
    for (const char* sandboxOnly : {"sandbox", "screenAd", "banners"}) EXPECT_FALSE(ads.contains(sandboxOnly));
}

}  // namespace
}  // namespace vantoro::testing
