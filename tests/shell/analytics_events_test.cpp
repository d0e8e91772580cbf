// The analytics wrapper: what a launch and a match report, each event's name and parameters in order,
// and the class-wide instance the ad adapter calls through.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/analytics/memory_analytics.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "scenes/startup_scene.h"
#include "shell/velox_analytics.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;

constexpr double kDt = 1.0 / 60;

// A launch from the real start-up scene with consent given, so that it goes straight on to "home".
class AnalyticsRig {
public:
    AnalyticsRig() {
        // With this value the start-up scene goes on to "home" without waiting for an answer. It
        // must be stored before the scene is loaded.
        settings.setInt("isPrivacyPolicy", 0);
        EngineOptions options;
        options.seed = 1;
        options.fixedDeltaTime = kDt;
        options.assetsDir = VANTORO_ASSETS;
        options.services.analytics = &analytics;
        ads.provideTo(options.services);
        engine = std::make_unique<Engine>(backend, settings, options);
        engine->registerScene("startup", buildStartupScene);
        engine->registerScene("home", [](Engine& e) { e.createObject("home_standin"); });
        engine->registerScene("game", [](Engine& e) { e.createObject("game_standin"); });
        engine->loadScene("startup");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    // What the wrapper sent itself; the engine's own scene-load records are left out.
    [[nodiscard]] std::vector<AnalyticsEvent> sent() const {
        // Scene-load records are dropped here so that tests can count and index the wrapper's own
        // events without depending on how many scenes the engine has loaded.
        std::vector<AnalyticsEvent> out;
        for (const auto& e : analytics.events())
            if (e.kind != AnalyticsEventKind::SceneLoaded) out.push_back(e);
        return out;
    }
    [[nodiscard]] std::vector<std::string> sceneChanges() const {
        std::vector<std::string> out;
        for (const auto& e : sent())
            if (e.kind == AnalyticsEventKind::Custom && e.name == "Scene Change")
                out.push_back(std::get<std::string>(*e.params.find("Scene Name")));
        return out;
    }

    HeadlessBackend backend;
    MemorySettings settings;
    MemoryAnalytics analytics;
    SandboxAdNetworks ads;
    // Declared last so that it is destroyed first, while the analytics object whose address it was
    // given still exists.
    std::unique_ptr<Engine> engine;
};

TEST(AnalyticsEvents, ALaunchReportsTheGameStartThenHomeAtTheMomentItLoaded) {
    AnalyticsRig rig;
    rig.frames(3);
    const auto events = rig.sent();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AnalyticsEventKind::GameStart);
    EXPECT_EQ(events[1].kind, AnalyticsEventKind::PerformanceReporting);
    EXPECT_TRUE(events[1].enabled);
    EXPECT_TRUE(rig.analytics.performanceReporting());
    EXPECT_EQ(events[2].kind, AnalyticsEventKind::Custom);
    EXPECT_EQ(events[2].name, "Scene Change");
    // The elapsed time is exactly zero because the report is made as "home" loads, although three
    // frames have been stepped by the time the test looks.
    EXPECT_EQ(events[2].params, AnalyticsParams().add("Scene Name", std::string("home")).add("time_elapsed", 0.f));
}

TEST(AnalyticsEvents, EverySceneLoadedAfterTheSetUpIsReportedEachTimeAndTheStartUpSceneIsNot) {
    AnalyticsRig rig;
    rig.frames(2);
    rig.engine->loadScene("game");
    // Half a second passes in "game" (30 steps of 1/60 s). A report sent before the scene clock
    // was reset would carry about 0.5 for the following "home" instead of the zero expected below.
    rig.frames(30);
    rig.engine->loadScene("home");
    rig.frames(1);
    EXPECT_THAT(rig.sceneChanges(), ElementsAre("home", "game", "home"));
    std::vector<float> elapsed;
    for (const auto& e : rig.sent())
        if (e.name == "Scene Change") elapsed.push_back(std::get<float>(*e.params.find("time_elapsed")));
    EXPECT_THAT(elapsed, ::testing::Each(0.f));
}

TEST(AnalyticsEvents, EachOperationSendsItsEventWithItsParametersInOrder) {
    AnalyticsRig rig;
    rig.frames(31);
    Velox_Analytics* wrapper = Velox_Analytics::instance;
    ASSERT_NE(wrapper, nullptr);
    // Read once and used for all the cases. No frame is stepped between here and the sends, so the
    // clock stands still and the parameters can be compared for exact equality.
    const float elapsed = rig.engine->timeSinceSceneLoad();
    // 31 steps are about 0.52 s, and "home" loads within the first few, so its clock is past 0.4
    // s. A clearly non-zero value shows that the events carry the real time and not a default.
    ASSERT_GT(elapsed, 0.4f);

    struct Case {
        std::function<void()> send;
        const char* name;
        AnalyticsParams params;
    };
    // The odd spacing, with a blank before the colon and one at the end, is part of the value: it
    // must arrive unaltered.
    const std::string unit = "Rewarded_Android :OnVeloxAdsAdLoaded ";
    const Case cases[] = {
        {[&] { wrapper->Level_Win(3, 120); }, "Level Win",
         AnalyticsParams().add("level", 3).add("coin", 120).add("time_elapsed", elapsed)},
        {[&] { wrapper->Level_Failed(4, 0); }, "Level Failed",
         AnalyticsParams().add("level", 4).add("coin", 0).add("time_elapsed", elapsed)},
        {[&] { wrapper->Level_Start(5, 2); }, "Level Start",
         AnalyticsParams().add("level", 5).add("mode", 2).add("time_elapsed", elapsed)},
        {[&] { wrapper->Velx_Ads_ANDROID(unit); }, "Velox Ads Callback",
         AnalyticsParams().add("AdUnitID_ANDROID", unit)},
        {[&] { wrapper->Velx_Ads_IOS(unit); }, "Velox Ads Callback", AnalyticsParams().add("AdUnitID_IOS", unit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = rig.analytics.events().size();
        c.send();
        // Exactly one more event, so that back() below is certainly the one this case sent.
        ASSERT_EQ(rig.analytics.events().size(), before + 1);
        const AnalyticsEvent& e = rig.analytics.events().back();
        EXPECT_EQ(e.kind, AnalyticsEventKind::Custom);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.params, c.params) << "names, types, values and order";
    }
}

TEST(AnalyticsEvents, TheInstanceIsClearedWithItsWrapperAndSceneChangesAreStillReported) {
    AnalyticsRig rig;
    rig.frames(2);
    GameObject& second = rig.engine->createObject("second_wrapper");
    auto& newer = second.addComponent<Velox_Analytics>();
    // After this frame the second wrapper has been set up and has taken over the class-wide
    // instance; the first one still exists.
    rig.frames(1);
    ASSERT_EQ(Velox_Analytics::instance, &newer);

    GameObject* shell = rig.engine->find("tessera_engine");
    ASSERT_NE(shell, nullptr);
    // Removes the object that holds the first wrapper. Clearing the instance unconditionally on
    // destruction would lose the newer wrapper here, so a wrapper may clear it only when it is the
    // current one.
    rig.engine->destroyImmediate(*shell);
    EXPECT_EQ(Velox_Analytics::instance, &newer) << "an older wrapper leaves the newer one in place";
    rig.engine->destroyImmediate(second);
    EXPECT_EQ(Velox_Analytics::instance, nullptr);

    // Both wrappers are destroyed by now, so the two "game" reports come from subscriptions that
    // outlive the components that made them.
    rig.engine->loadScene("game");
    rig.frames(1);
    // One report per set-up that subscribed: the shell's wrapper and the second one.
    EXPECT_THAT(rig.sceneChanges(), ElementsAre("home", "game", "game"));
}

}  // namespace
}  // namespace vantoro::testing
