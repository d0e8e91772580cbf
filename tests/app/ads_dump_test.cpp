// What `dump` holds under "ads": the engine's fields, the sandbox's record as it stands, the full-screen ad
// and the banners on screen, and the debugger's state; the sandbox part also without an ad engine.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/debug/mediation_debugger.h"
#include "ads/waterfall_rig.h"
#include "app/snapshot.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"
#include "platform/backends/sandbox_ads/sandbox_banner_view.h"
#include "platform/settings/settings.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {
namespace {

TEST(AdsDump, HoldsTheEngineTheSandboxTheScreenAdTheBannersAndTheDebugger) {
    WaterfallRig w;
    installSandboxBannerView(w.rig.engine, w.rig.networks);
    installSandboxAdScreen(w.rig.engine, w.clock());
    const auto& debugger = installMediationDebugger(w.rig.engine, false, &w.clock());
    // Velox keeps the banner it loaded on the first request and shows it on the next.
    w.engine().UnHideAds();
    w.seconds(1);
    w.engine().UnHideAds();
    w.engine().fullAd();
    w.seconds(1);

    const nlohmann::json ads = snapshot(w.rig.engine, &w.rig.networks)["ads"];
    EXPECT_EQ(ads["fulladPriority"], nlohmann::json::array({3, 4, 6}));
    EXPECT_EQ(ads["sandbox"], w.clock().toJson());
    for (const char* key : {"calls", "callbacks", "shows"}) EXPECT_FALSE(ads["sandbox"][key].empty()) << key;
    EXPECT_EQ(ads["screenAd"]["network"], "velox");
    EXPECT_EQ(ads["screenAd"]["format"], "interstitial");
    EXPECT_EQ(ads["screenAd"]["unit"], "Interstitial_Android");
    EXPECT_EQ(ads["screenAd"]["closeOffered"], false);
    EXPECT_EQ(ads["screenAd"]["skipOffered"], false);
    ASSERT_EQ(ads["banners"].size(), 1u);
    EXPECT_EQ(ads["banners"][0]["label"], "Test banner · Velox · Banner_Android");
    EXPECT_EQ(ads["banners"][0]["rect"], nlohmann::json::array({240, 430, 320, 50}));
    EXPECT_EQ(ads["debugger"], debugger.toJson());

    w.watchToTheEnd();
    EXPECT_TRUE(snapshot(w.rig.engine, &w.rig.networks)["ads"]["screenAd"].is_null());
}

TEST(AdsDump, WithoutAnAdEngineItStillHoldsTheSandbox) {
    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks networks;
    Engine engine(
        backend, settings,
        test_support::withSandboxAds(networks, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS}));
    engine.step();
    const nlohmann::json ads = snapshot(engine, &networks)["ads"];
    EXPECT_FALSE(ads.contains("bannerPriority"));
    EXPECT_EQ(ads["sandbox"], networks.clock().toJson());
    EXPECT_TRUE(ads["screenAd"].is_null());
    EXPECT_EQ(ads["banners"], nlohmann::json::array());
    EXPECT_FALSE(ads.contains("debugger")) << "no debugger was installed";
}

}  // namespace
}  // namespace vantoro::testing
