// What the sandbox networks put on screen, at phone, tablet and desktop sizes held either way: the full-screen
// ad with its skip and close controls, the banner strips and the mediation debugger each keep the layout
// rules (controls a finger can hit, readable texts, nothing off the screen, out of its card or overlapping).
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/debug/mediation_debugger.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"
#include "platform/backends/sandbox_ads/sandbox_banner_view.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "support/game_fonts.h"
#include "support/sandbox_ads.h"
#include "support/screen_layout.h"

namespace vantoro::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// Logical sizes: six upright ones first, then seven lying on their side. Each becomes a window of
// twice as many pixels a side, so 320x568 runs as 640x1136.
constexpr Vec2 kSizes[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932},  {480, 800}, {768, 1024}, {568, 320},
                           {640, 360}, {844, 390}, {932, 430}, {1024, 768}, {800, 480}, {1280, 720}};

std::string sizeName(Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

// Half a pixel of slack at each edge lets rounding pass: against an outer edge at 0, an inner x of
// -0.5 still counts as inside and -0.6 does not.
bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// The sandbox's screens alone, at a logical size and twice the density, so a size in logical pixels is
// told from one in window pixels.
struct Sandbox {
    explicit Sandbox(Vec2 logical)
        : backend({static_cast<int>(std::lround(logical.x * kDensity)),
                   static_cast<int>(std::lround(logical.y * kDensity))},
                  kFrame) {
        // The engine member is already built here, but no frame has run yet, so the first step in
        // this constructor comes after the density is set and both screens are installed.
        backend.setDensity(kDensity);
        installSandboxBannerView(engine, ads);
        installSandboxAdScreen(engine, ads.clock());
        engine.step();
    }
    // Rounds to the nearest frame, because 5 divided by 1.0/60 may land just under 300 and a
    // truncating cast would then lose a step.
    void seconds(double s) {
        for (long i = std::lround(s / kFrame); i > 0; --i) engine.step();
    }
    [[nodiscard]] Rect screen() const {
        return {0, 0, static_cast<float>(engine.screenSize().w), static_cast<float>(engine.screenSize().h)};
    }
    [[nodiscard]] std::vector<std::string> faults() { return test_support::layoutFaults(engine, fonts); }

    static constexpr float kDensity = 2;
    // Members are built in the order they stand: the engine takes the backend, the settings and
    // the networks, so it must follow them, and it is destroyed before them.
    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine{
        backend, settings,
        test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = kFrame, .assetsDir = VANTORO_ASSETS})};
    test_support::GameFonts fonts;
};

// Walks the tree from the given object down. An object without a Widget has no rectangle to check,
// but its children are still visited; an inactive child is left out together with everything below
// it.
void expectWhollyOnScreen(const GameObject& object, const Rect& screen) {
    if (const auto* w = object.getComponent<Widget>()) {
        EXPECT_TRUE(inside(w->screenRect(), screen)) << object.name() << " leaves the screen";
    }
    for (const GameObject* child : object.children())
        if (child->activeInHierarchy()) expectWhollyOnScreen(*child, screen);
}

TEST(SandboxAdsLayout, AFullScreenAdKeepsTheRulesWhileItRunsAndOnceItCanBeClosed) {
    struct Case {
        AdNetworkKind network;
        AdFormat format;
        const char* id;
    };
    // The longest network name and ids, and both formats: a rewarded video offers skip while it runs.
    const Case cases[] = {{AdNetworkKind::Audience, AdFormat::Rewarded, "1234567890123456_1234567890123456"},
                          {AdNetworkKind::AdColony, AdFormat::Interstitial, "vz0123456789abcdef01"},
                          {AdNetworkKind::Velox, AdFormat::Rewarded, "Rewarded_Android"}};
    for (const Case& c : cases) {
        for (const Vec2 size : kSizes) {
            SCOPED_TRACE(std::string(displayName(c.network)) + " " + std::string(displayName(c.format)) + " " +
                         sizeName(size));
            Sandbox s(size);
            // Puts the ad on the clock directly, without initialising or loading through a
            // network's SDK. The callback is empty because only the picture is examined, not how
            // the show ends.
            s.ads.clock().present({.network = c.network, .format = c.format, .id = c.id, .length = 5},
                                  [](SandboxShow) {});
            // The waits add up: the first look is at 1 s of a 5 s ad, the second at 6 s, when it
            // has run and close is on offer.
            for (const double wait : {1.0, 5.0}) {
                s.seconds(wait);
                SCOPED_TRACE(wait == 1.0 ? "running" : "ready to close");
                // While it runs an interstitial offers nothing, a rewarded video skip.
                const bool running = wait == 1.0;
                if (!running || c.format == AdFormat::Rewarded) {
                    const char* control = running ? "sandbox_ad_skip" : "sandbox_ad_close";
                    ASSERT_NE(s.engine.find(control), nullptr) << control << " is offered";
                }
                for (const std::string& fault : s.faults()) ADD_FAILURE() << fault;
                expectWhollyOnScreen(*s.engine.find("sandbox_ad"), s.screen());
                // Only an id may be too long for its line; the rest is read whole.
                for (const char* line : {"sandbox_ad_network", "sandbox_ad_format", "sandbox_ad_note",
                                         "sandbox_ad_note_more", "sandbox_ad_countdown"}) {
                    // The five lines must exist in both states, since the lookup is dereferenced
                    // at once; an object renamed on the ad screen has to be renamed here too.
                    const auto& label = *s.engine.find(line)->getComponent<UiLabel>();
                    const float scale = s.engine.uiScale();
                    // A placed font size above zero is the one the layout settled on; otherwise
                    // the label's own size is used. Font and width are both multiplied by the UI
                    // scale, so the comparison is made in the same pixels.
                    const float font = label.placed().fontSize > 0 ? label.placed().fontSize : label.fontSize;
                    EXPECT_LE(s.fonts.width(label.text, font * scale), label.placed().size.x * scale)
                        << label.text << " is cut";
                }
            }
        }
    }
}

// Velox takes a listener for its initialisation; this one ignores the answer because the test
// simply runs a second of frames before it goes on.
struct NoListener final : velox::InitializationListener {
    void onInitializationComplete() override {}
    void onInitializationFailed(velox::InitializationError, const std::string&) override {}
};

TEST(SandboxAdsLayout, EveryBannerStripStandsOnTheScreenWithReadableLines) {
    const AdAccounts accounts{};
    for (const Vec2 size : kSizes) {
        SCOPED_TRACE(sizeName(size));
        Sandbox s(size);
        const auto listener = std::make_shared<NoListener>();
        s.ads.velox().initialize(accounts.veloxAndroidGameId, true, listener);
        s.ads.adcolony().configure(accounts.adcolonyAppId, {}, {accounts.adcolonyAdViewZone});
        s.ads.audience().initialize();
        s.seconds(1);
        // Three different places keep the strips apart: Velox at the top, AdColony at the bottom,
        // Audience Network at a custom offset 100 down. AdColony needs no show call later, the
        // other two do.
        s.ads.velox().setBannerAnchor(velox::BannerAnchor::TopCenter);
        s.ads.velox().loadBanner("Banner_Android", {});
        const auto adcolonyView = s.ads.adcolony().requestAdView(accounts.adcolonyAdViewZone, adcolony::kBannerSize,
                                                                 adcolony::AdPosition::Bottom);
        const auto audienceView =
            s.ads.audience().createAdView(accounts.audienceBannerPlacement, audience::AdSize::BannerHeight50);
        audienceView->loadAd();
        s.seconds(1);
        s.ads.velox().showBanner("Banner_Android", {});
        ASSERT_TRUE(audienceView->show(0, 100));
        s.engine.step();

        const auto strips = bannerStrips(s.ads, s.engine.screenSize(), s.engine.uiScale(), s.engine.density());
        ASSERT_EQ(strips.size(), 3u);
        for (const BannerStrip& strip : strips) EXPECT_TRUE(inside(strip.rect, s.screen())) << strip.label.oneLine();
        // The strips stand apart here, so any fault is one of a strip's own lines.
        for (const std::string& fault : s.faults()) ADD_FAILURE() << fault;
    }
}

TEST(SandboxAdsLayout, TheMediationDebuggerIsReadableAndOnTheScreen) {
    for (const Vec2 size : kSizes) {
        SCOPED_TRACE(sizeName(size));
        Sandbox s(size);
        auto& debugger = installMediationDebugger(s.engine, true, &s.ads.clock());
        // A long renderer text here and 25 callbacks with a long name below fill the debugger, so
        // that lines too wide or a list too tall would show up.
        debugger.renderer = "software (OpenGL is llvmpipe)";
        for (int i = 0; i < 25; ++i)
            s.ads.clock().recordCallback({.network = AdNetworkKind::AdColony,
                                          .format = AdFormat::Interstitial,
                                          .id = "vz0123456789abcdef01",
                                          .name = "onRequestInterstitialFailedWithZone",
                                          .detail = "no fill"});
        s.seconds(1);
        // Makes sure the debugger was drawn at all; a blank frame would have no layout faults and
        // pass.
        ASSERT_TRUE(s.engine.lastFrame().containsText("Mediation debugger"));
        for (const std::string& fault : s.faults()) ADD_FAILURE() << fault;
        expectWhollyOnScreen(*s.engine.find("ads_debug"), s.screen());
    }
}

}  // namespace
}  // namespace vantoro::testing
