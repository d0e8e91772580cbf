// The mediation debugger over the whole ad stack: what it hears and in which order, the ring of the last
// twenty, the readiness of each network, its dump, its panel, and that ads run the same with it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/core/ad_engine_snapshot.h"
#include "ads/debug/mediation_debugger.h"
#include "ads/waterfall_rig.h"
#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"
#include "platform/ui/widget.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Reduces the ring to its names, oldest first, so that a test can compare order without spelling
// out frames and ids.
std::vector<std::string> namesOf(const MediationDebugger& d) {
    std::vector<std::string> names;
    for (const auto& e : d.entries()) names.push_back(e.name);
    return names;
}

bool overlaps(const Rect& a, const Rect& b) {
    // All comparisons are strict, so rectangles that merely share an edge do not overlap: a panel
    // from x 0 with width 100 and a button starting at x 100 give 100 < 100, which is false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(MediationDebugger, HearsTheEnginesEventsAndTheNetworksCallbacksInTheOrderTheyHappened) {
    SandboxProfile profile;
    // Without fill, AdColony at the head of "4#3" fails first and Velox then loads, so one run
    // yields callbacks from two networks.
    formatOf(profile, AdNetworkKind::AdColony, AdFormat::Interstitial).fill = 0;
    WaterfallRig w({.interstitial = "4#3~1", .sandbox = profile});
    // Installed after the rig has been built, so the set-up callbacks are already past. The step
    // after it gives the debugger a frame in which to read them back.
    auto& debugger = installMediationDebugger(w.rig.engine, false, &w.clock());
    w.rig.step();
    // Marks where the run starts in the list. The index stays valid only while set-up and run
    // together fit in the ring; once old entries are dropped, the positions shift.
    const std::size_t before = debugger.entries().size();
    EXPECT_THAT(namesOf(debugger), IsSupersetOf({"onInitializationComplete", "onConfigurationCompleted"}))
        << "callbacks delivered before it was installed are read back";

    w.engine().fullAd();
    w.seconds(2);
    w.watchToTheEnd();
    const std::vector<std::string> all = namesOf(debugger);
    const std::vector<std::string> run(all.begin() + static_cast<long>(before), all.end());
    // Engine events and network callbacks are interleaved as they happened: the AdColony failure
    // precedes the Velox load, and the engine's "OnInterAdLoaded" follows the callback that caused
    // it.
    EXPECT_THAT(run, ElementsAre("OnInterLoadingAd", "onRequestInterstitialFailedWithZone", "onAdLoaded",
                                 "OnInterAdLoaded", "onShowStart", "onShowComplete"));
    std::uint64_t last = 0;
    for (const auto& e : debugger.entries()) {
        // Equal frames are allowed, because a callback and the event it raises can fall within one
        // frame; only going backwards is wrong.
        EXPECT_GE(e.frame, last) << e.name;
        last = e.frame;
    }
    // Third entry of the run, the Velox "onAdLoaded". A callback carries network, format and unit
    // id, while the engine event at the start of the run has no network.
    const auto& loaded = debugger.entries()[before + 2];
    EXPECT_EQ(loaded.kind, MediationDebugger::Kind::Callback);
    EXPECT_EQ(loaded.network, AdNetworkKind::Velox);
    EXPECT_EQ(loaded.format, AdFormat::Interstitial);
    EXPECT_EQ(loaded.id, "Interstitial_Android");
    EXPECT_EQ(debugger.entries()[before].kind, MediationDebugger::Kind::Event);
    EXPECT_FALSE(debugger.entries()[before].network);
}

TEST(MediationDebugger, KeepsTheLastTwentyNewestLast) {
    // Without a connection each press of the video button raises a single "OnSorryPrompt" and asks
    // no network, so presses and entries match one to one.
    WaterfallRig w({.facts = {.reachable = false}});
    auto& debugger = installMediationDebugger(w.rig.engine, false, &w.clock());
    std::vector<std::uint64_t> frames;
    for (int i = 0; i < 25; ++i) {
        w.engine().videoAd();
        // Read before the step, since an entry bears the frame in which the press was made and not
        // the one after it.
        frames.push_back(w.rig.engine.frameCount());
        w.rig.step();
    }
    ASSERT_EQ(debugger.entries().size(), MediationDebugger::kKeptEntries);
    for (std::size_t i = 0; i < MediationDebugger::kKeptEntries; ++i) {
        EXPECT_EQ(debugger.entries()[i].name, "OnSorryPrompt");
        // Of 25 presses the first 5 have been dropped, so entry 0 is press 5 and entry 19 is press
        // 24.
        EXPECT_EQ(debugger.entries()[i].frame, frames[i + 5]) << "entry " << i;
    }
}

TEST(MediationDebugger, StillHearsTheNewestCallbacksOnceTheNetworksHaveDroppedTheirOldRecords) {
    WaterfallRig w({.facts = {.reachable = false}});
    auto& debugger = installMediationDebugger(w.rig.engine, false, &w.clock());
    SandboxClock& clock = w.rig.networks.clock();
    // Records the whole batch and only then steps, so the debugger gets no chance to read in
    // between. The numbered names show exactly which records it picked up.
    const auto deliver = [&](std::size_t count, const std::string& prefix) {
        for (std::size_t i = 0; i < count; ++i) clock.recordCallback({.name = prefix + std::to_string(i)});
        w.rig.step();
    };
    // Seven more than the clock keeps, so the oldest are gone before the debugger looks. A reader
    // that counted from the very first record would now be pointing at the wrong place.
    constexpr std::size_t kMany = SandboxClock::kKeptRecords + 7;
    deliver(kMany, "a");
    ASSERT_EQ(debugger.entries().size(), MediationDebugger::kKeptEntries);
    // The ring holds the last twenty of the batch, so the oldest one left is numbered kMany - 20
    // and the newest kMany - 1.
    EXPECT_EQ(debugger.entries().front().name, "a" + std::to_string(kMany - MediationDebugger::kKeptEntries));
    EXPECT_EQ(debugger.entries().back().name, "a" + std::to_string(kMany - 1));
    // A small second batch tests the reading position after the loss: the three must follow the
    // last "a" directly, with nothing repeated and nothing missed.
    deliver(3, "b");
    const auto names = namesOf(debugger);
    EXPECT_THAT(std::vector<std::string>(names.end() - 4, names.end()),
                ElementsAre("a" + std::to_string(kMany - 1), "b0", "b1", "b2"));
}

TEST(MediationDebugger, ReadinessFollowsEachNetwork) {
    struct Case {
        const char* what;
        WaterfallSetup setup;
        MediationDebugger::Readiness ready;
    };
    // Builds a profile in which one network fails to initialise and the others keep their
    // defaults, so a case can show that readiness is kept per network.
    const auto failing = [](AdNetworkKind n) {
        SandboxProfile p;
        initOf(p, n).fail = true;
        return p;
    };
    // The last case has no failure at all: AdColony appears in none of the three orders, is never
    // configured and so counts as not ready.
    const Case cases[] = {
        {"all three set up", {}, {true, true, true}},
        {"Velox failed to initialise", {.sandbox = failing(AdNetworkKind::Velox)}, {false, true, true}},
        {"Audience Network failed to initialise", {.sandbox = failing(AdNetworkKind::Audience)}, {true, true, false}},
        {"AdColony in no order", {.banner = "3#6", .interstitial = "3#6~1", .rewarded = "6#3"}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig w(c.setup);
        const auto& debugger = installMediationDebugger(w.rig.engine, false, &w.clock());
        const auto ready = debugger.readiness();
        EXPECT_EQ(ready.velox, c.ready.velox);
        EXPECT_EQ(ready.adcolony, c.ready.adcolony);
        EXPECT_EQ(ready.audience, c.ready.audience);
        // The dump has to agree with the accessor, and comparing the whole object also rules out
        // extra or missing keys.
        const auto json = debugger.toJson()["readiness"];
        EXPECT_EQ(json, (nlohmann::json{
                            {"velox", c.ready.velox}, {"adcolony", c.ready.adcolony}, {"audience", c.ready.audience}}));
    }
}

TEST(MediationDebugger, ItsDumpHoldsTheFormatsTheReadinessAndTheEvents) {
    WaterfallRig w({.banner = "6#3", .interstitial = "3#4~2"});
    auto& debugger = installMediationDebugger(w.rig.engine, true, &w.clock());
    w.engine().fullAd();
    w.rig.step();
    const nlohmann::json dump = debugger.toJson();
    EXPECT_EQ(dump["open"], true);
    // Position 0 of "6#3" is code 6. The inner {6, 3} becomes a JSON array because its elements
    // are not pairs that start with a string, whereas the outer list of such pairs becomes an
    // object.
    EXPECT_EQ(dump["formats"]["banner"], (nlohmann::json{{"order", {6, 3}}, {"position", 0}, {"code", 6}}));
    EXPECT_EQ(dump["formats"]["interstitial"]["order"], nlohmann::json::array({3, 4}));
    EXPECT_EQ(dump["formats"]["interstitial"]["mode"], 2);
    EXPECT_EQ(dump["formats"]["rewarded"]["code"], w.engine().rewardAdId);
    const auto& events = dump["events"];
    // Guards the size() - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(events.size(), 2u);
    // Mode 2 hands the interstitial request to the rewarded waterfall, which raises its own event.
    const auto frame = w.rig.engine.frameCount() - 1;
    // Whole objects are compared, so this also proves that an engine event is dumped without a
    // network or an id.
    EXPECT_EQ(events[events.size() - 2],
              (nlohmann::json{{"frame", frame}, {"kind", "event"}, {"name", "OnInterLoadingAd"}}));
    EXPECT_EQ(events.back(), (nlohmann::json{{"frame", frame}, {"kind", "event"}, {"name", "OnLoadingAd"}}));
    // Each network has its own word for an ad slot, and the dump uses that word as the key. at()
    // throws for a network not listed here, so an unexpected name fails the test.
    const std::map<std::string, std::string> idKeys{{"velox", "unit"}, {"adcolony", "zone"}, {"audience", "placement"}};
    // Counted because the loop skips events: without the check after it, a dump with no callbacks
    // at all would pass.
    int callbacks = 0;
    for (const auto& e : events) {
        if (e["kind"] != "callback") continue;
        ++callbacks;
        EXPECT_TRUE(e.contains("frame")) << e;
        EXPECT_TRUE(e.contains(idKeys.at(e["network"].get<std::string>()))) << e;
    }
    EXPECT_GT(callbacks, 0);
    EXPECT_LE(events.size(), MediationDebugger::kKeptEntries);
}

// Interstitial, rewarded video watched and skipped, and banners, as one run's record of the sandbox.
nlohmann::json playAds(bool withDebugger) {
    SandboxProfile profile;
    // Makes the interstitial fail over from Velox, so the record covers a step of the waterfall as
    // well as plain loads.
    formatOf(profile, AdNetworkKind::Velox, AdFormat::Interstitial).fill = 0;
    WaterfallRig w({.sandbox = profile});
    // The only difference between the two runs. Everything else, waits included, has to stay
    // identical for the records to be comparable.
    if (withDebugger) installMediationDebugger(w.rig.engine, true, &w.clock());
    w.engine().UnHideAds();
    w.seconds(1);
    w.engine().fullAd();
    w.seconds(2);
    w.watchToTheEnd();
    w.engine().videoAd();
    w.seconds(2);
    w.skip();
    w.engine().HideAds();
    w.seconds(1);
    nlohmann::json record = w.clock().toJson();
    record["engine"] = adEngineSnapshot(w.engine());
    // The reward flag is static and not read through the engine instance, so it is added to the
    // record separately.
    record["reward"] = AdEngine::startappReward;
    return record;
}

TEST(MediationDebugger, AdsRunTheSameWithItOpenAsWithoutIt) {
    const nlohmann::json without = playAds(false);
    const nlohmann::json with = playAds(true);
    // Two runs that showed nothing would also be equal, so the comparison counts only once an ad
    // has been shown.
    ASSERT_FALSE(without["shows"].empty());
    EXPECT_EQ(with, without);
}

TEST(MediationDebuggerPanel, TheDeveloperKeyTogglesItAndItNeverCoversTheAdsCloseButton) {
    for (const Size screen : {Size{800, 480}, Size{1280, 720}, Size{480, 800}, Size{2400, 1080}, Size{1024, 768},
                              Size{320, 568}, Size{390, 844}, Size{768, 1024}, Size{568, 320}, Size{844, 390}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        WaterfallRig w;
        // Set before the ad screen and the debugger are installed and before any frame is laid
        // out, so both rectangles compared later belong to this size.
        w.rig.backend.setScreenSize(screen);
        installSandboxAdScreen(w.rig.engine, w.clock());
        auto& debugger = installMediationDebugger(w.rig.engine, false, &w.clock());
        debugger.renderer = "software (OpenGL is llvmpipe)";
        w.rig.backend.queue({.type = InputEventType::DebugToggle, .position = {}, .count = 0, .text = {}});
        w.rig.step();
        ASSERT_TRUE(debugger.open());
        w.engine().fullAd();
        // Long enough for the ad to load and for its close button to appear; the button must exist
        // before its rectangle can be read.
        w.seconds(6);
        ASSERT_TRUE(w.rig.engine.find("sandbox_ad_close"));
        EXPECT_TRUE(w.rig.engine.lastFrame().containsText("Mediation debugger"));
        EXPECT_TRUE(w.rig.engine.lastFrame().containsText("renderer software (OpenGL is llvmpipe)"));
        EXPECT_TRUE(w.rig.engine.lastFrame().containsText("OnInterLoadingAd"));

        const Rect panel = w.rig.engine.find("mediation_debugger")->getComponent<Widget>()->screenRect();
        const Rect close = w.rig.engine.find("sandbox_ad_close")->getComponent<Widget>()->screenRect();
        EXPECT_FALSE(overlaps(panel, close));
        // Geometry alone does not show who receives input, so the test also taps the centre of the
        // button, with press and release in separate frames.
        const Vec2 at = close.centre();
        w.rig.backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        w.rig.step();
        w.rig.backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        w.rig.step();
        EXPECT_FALSE(w.clock().screenAd()) << "the close button takes the tap with the debugger open";

        // The same key closes the panel again, and its text has to be gone from the frame drawn in
        // that step.
        w.rig.backend.queue({.type = InputEventType::DebugToggle, .position = {}, .count = 0, .text = {}});
        w.rig.step();
        EXPECT_FALSE(debugger.open());
        EXPECT_FALSE(w.rig.engine.lastFrame().containsText("Mediation debugger"));
    }
}

}  // namespace
}  // namespace vantoro::testing
