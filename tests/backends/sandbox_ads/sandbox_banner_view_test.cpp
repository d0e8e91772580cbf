// The banners of the three sandbox networks as the window shows them: where each position puts the strip
// at two window sizes, what it says and that it fits, and that it takes the presses that land on it.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/backends/sandbox_ads/sandbox_banner_view.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "sdl/sdl_canvas.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {
namespace {

constexpr double kFrame = 1.0 / 60;
// The same default ids that a rig uses when it is given none, so the expected labels match the
// strips.
const AdAccounts kAccounts{};

// Stands in the scene as the game would and counts the frames with a press. A press that a strip
// takes must not be seen here, so the count tells who got a tap.
class WorldProbe : public ComponentBase<WorldProbe> {
public:
    int presses = 0;

protected:
    void onUpdate() override { presses += engine().input().pressed() ? 1 : 0; }
};

struct NoListener final : velox::InitializationListener {
    void onInitializationComplete() override {}
    void onInitializationFailed(velox::InitializationError, const std::string&) override {}
};

// A headless game with the banner view installed. The helpers take a banner through its network's
// steps and run a second of frames after initialising and again after requesting it, because the
// answers come as frames pass.
struct BannerRig {
    explicit BannerRig(Size screen, AdAccounts sandboxAccounts = {})
        : backend(screen, kFrame), accounts(std::move(sandboxAccounts)) {
        installSandboxBannerView(engine, networks);
        engine.step();
    }
    void seconds(double s) {
        for (long i = std::lround(s / kFrame); i > 0; --i) engine.step();
    }
    void tap(Vec2 at) {
        // Press and release go in separate frames, so the press is seen in a frame of its own.
        backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        engine.step();
        backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        engine.step();
    }

    void veloxBanner(velox::BannerAnchor anchor) {
        auto& sdk = networks.velox();
        sdk.initialize(accounts.veloxAndroidGameId, true, listener);
        seconds(1);
        sdk.setBannerAnchor(anchor);
        sdk.loadBanner("Banner_Android", {});
        seconds(1);
        sdk.showBanner("Banner_Android", {});
        engine.step();
    }
    void adcolonyBanner(adcolony::AdPosition position) {
        auto& sdk = networks.adcolony();
        sdk.configure(accounts.adcolonyAppId, {}, {accounts.adcolonyAdViewZone});
        seconds(1);
        // The view is kept so that a test can destroy it. Requesting is enough for AdColony: no
        // show call follows.
        adcolonyView = sdk.requestAdView(accounts.adcolonyAdViewZone, adcolony::kBannerSize, position);
        seconds(1);
    }
    // `custom` places the view at the offset instead of `position`.
    void audienceBanner(audience::AdPosition position, Vec2 custom = {}) {
        auto& sdk = networks.audience();
        sdk.initialize();
        seconds(1);
        audienceView = sdk.createAdView(accounts.audienceBannerPlacement, audience::AdSize::BannerHeight50);
        audienceView->loadAd();
        seconds(1);
        // A view that has not loaded refuses to show, hence the second of waiting above; a failed
        // ASSERT on the result ends only this helper.
        const bool placed = position == audience::AdPosition::Custom ? audienceView->show(custom.x, custom.y)
                                                                     : audienceView->show(position);
        ASSERT_TRUE(placed);
        engine.step();
    }

    HeadlessBackend backend;
    AdAccounts accounts;
    // Built from the accounts, so it must follow them; the engine uses the networks, the backend
    // and the settings and comes after all three.
    SandboxAdNetworks networks{SandboxProfile{}, accounts};
    MemorySettings settings;
    Engine engine{
        backend, settings,
        test_support::withSandboxAds(networks, {.seed = 1, .fixedDeltaTime = kFrame, .assetsDir = VANTORO_ASSETS})};
    std::shared_ptr<NoListener> listener = std::make_shared<NoListener>();
    adcolony::ViewPtr adcolonyView;
    std::shared_ptr<audience::AdView> audienceView;
    // Created through the engine, so it must stand below it. It is part of the scene from the
    // first step on, ahead of any banner.
    WorldProbe& world = engine.createObject("board").addComponent<WorldProbe>();
};

TEST(BannerStrips, EachNetworkPutsItsStripAtTheTopTheBottomOrTheCustomOffset) {
    struct Case {
        const char* what;
        std::function<void(BannerRig&)> putUp;
        const char* label;
        const char* position;
        // At 800x480 the strip is 320x50: centred at x (800 - 320) / 2 = 240 and, at the bottom,
        // at y 480 - 50 = 430. At 1280x720 it is larger by 720 / 480 = 1.5, thus 480x75 at x 400
        // and y 645.
        Rect at800x480;
        Rect at1280x720;
    };
    // The cases keep bare pointers into these three strings, so the strings must outlive the
    // table.
    const std::string veloxLabel = "Test banner · Velox · Banner_Android";
    const std::string adcolonyLabel = "Test banner · AdColony · " + kAccounts.adcolonyAdViewZone;
    const std::string audienceLabel = "Test banner · Audience Network · " + kAccounts.audienceBannerPlacement;
    const Case cases[] = {
        {"Velox at the bottom",
         [](BannerRig& r) { r.veloxBanner(velox::BannerAnchor::BottomCenter); },
         veloxLabel.c_str(),
         "BOTTOM_CENTER",
         {240, 430, 320, 50},
         {400, 645, 480, 75}},
        {"Velox at the top",
         [](BannerRig& r) { r.veloxBanner(velox::BannerAnchor::TopCenter); },
         veloxLabel.c_str(),
         "TOP_CENTER",
         {240, 0, 320, 50},
         {400, 0, 480, 75}},
        {"AdColony at the bottom",
         [](BannerRig& r) { r.adcolonyBanner(adcolony::AdPosition::Bottom); },
         adcolonyLabel.c_str(),
         "BOTTOM",
         {240, 430, 320, 50},
         {400, 645, 480, 75}},
        {"AdColony at the top",
         [](BannerRig& r) { r.adcolonyBanner(adcolony::AdPosition::Top); },
         adcolonyLabel.c_str(),
         "TOP",
         {240, 0, 320, 50},
         {400, 0, 480, 75}},
        {"Audience Network at the bottom",
         [](BannerRig& r) { r.audienceBanner(audience::AdPosition::Bottom); },
         audienceLabel.c_str(),
         "BOTTOM",
         {240, 430, 320, 50},
         {400, 645, 480, 75}},
        {"Audience Network at the top",
         [](BannerRig& r) { r.audienceBanner(audience::AdPosition::Top); },
         audienceLabel.c_str(),
         "TOP",
         {240, 0, 320, 50},
         {400, 0, 480, 75}},
        {"Audience Network at x 0, y 100",
         [](BannerRig& r) {
             // An offset is scaled like the strip: y 100 becomes 150 at 1280x720, while x 0 puts
             // it at the left edge and not in the middle.
             r.audienceBanner(audience::AdPosition::Custom, {0, 100});
         },
         audienceLabel.c_str(),
         "CUSTOM",
         {0, 100, 320, 50},
         {0, 150, 480, 75}},
    };
    for (const Case& c : cases) {
        for (const Size screen : {Size{800, 480}, Size{1280, 720}}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
            BannerRig rig(screen);
            c.putUp(rig);
            const auto strips = bannerStrips(rig.networks, screen, rig.engine.uiScale());
            ASSERT_EQ(strips.size(), 1u);
            const Rect expected = screen.w == 800 ? c.at800x480 : c.at1280x720;
            EXPECT_EQ(strips[0].rect, expected);
            EXPECT_EQ(strips[0].position, c.position);
            EXPECT_EQ(strips[0].label.oneLine(), c.label);
            EXPECT_TRUE(rig.engine.lastFrame().containsText(strips[0].label.title));
            EXPECT_TRUE(rig.engine.lastFrame().containsText(strips[0].label.id));

            rig.tap(expected.centre());
            EXPECT_EQ(rig.world.presses, 0) << "the strip takes a press on it";
            // Two pixels above the strip, or below it when it touches the top: at 800x480 the
            // press lands at y 428 for the strip at 430 and at y 52 for the one at 0. The count is
            // not reset between the taps, so 1 means just this one got through.
            rig.tap({expected.centre().x, expected.y > 0 ? expected.y - 2 : expected.y + expected.h + 2});
            EXPECT_EQ(rig.world.presses, 1) << "a press beside it reaches the game";
        }
    }
}

// Measured in the game's own fonts: every line a strip draws stays inside the strip, whatever script its
// ids are written in and however large the window.
TEST(BannerStrips, EveryLineOfTheLabelFitsTheStripInTheGamesFonts) {
    struct Case {
        const char* what;
        AdAccounts accounts;
        std::function<void(BannerRig&)> putUp;
    };
    const auto adcolony = [](BannerRig& r) { r.adcolonyBanner(adcolony::AdPosition::Bottom); };
    const auto audience = [](BannerRig& r) { r.audienceBanner(audience::AdPosition::Bottom); };
    const auto withZone = [](std::string zone) {
        AdAccounts a;
        a.adcolonyAdViewZone = std::move(zone);
        return a;
    };
    const auto withPlacement = [](std::string placement) {
        AdAccounts a;
        a.audienceBannerPlacement = std::move(placement);
        return a;
    };
    std::string wide;
    for (int i = 0; i < 12; ++i) wide += "WM@%";
    const Case cases[] = {
        {"Velox", {}, [](BannerRig& r) { r.veloxBanner(velox::BannerAnchor::BottomCenter); }},
        {"AdColony", {}, adcolony},
        {"Audience Network", {}, audience},
        {"the widest Latin signs", withZone(wide), adcolony},
        {"Japanese", withPlacement("広告枠のテスト用の識別子広告枠のテスト用の識別子"), audience},
        {"Korean", withPlacement("배너광고테스트식별자배너광고테스트식별자배너광고"), audience},
        {"Cyrillic", withPlacement("ЖШЩЮЖШЩЮ_рекламный_блок_ЖШЩЮЖШЩЮ"), audience},
    };
    // Nothing is drawn on this canvas; it is the way to the real fonts, which are reached through
    // it, so it must live as long as the reference.
    Canvas canvas({1, 1});
    FontSet& fonts = canvas.painter().fonts();
    for (const Case& c : cases) {
        // 480x288 is 800x480 times 0.6, which checks small type as well as enlarged type.
        for (const Size screen : {Size{800, 480}, Size{1280, 720}, Size{480, 288}}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
            BannerRig rig(screen, c.accounts);
            c.putUp(rig);
            const auto strips = bannerStrips(rig.networks, screen, rig.engine.uiScale());
            ASSERT_EQ(strips.size(), 1u);
            const Rect strip = strips[0].rect;
            int lines = 0;
            for (const DrawCommand& d : rig.engine.lastFrame().commands()) {
                // A text counts as the strip's when its centre lies in it, so a line that sticks
                // out at a side is still picked up and fails below.
                if (d.kind != DrawKind::Text || !strip.contains(d.rect.centre())) continue;
                ++lines;
                EXPECT_GE(d.rect.x, strip.x);
                EXPECT_LE(d.rect.x + d.rect.w, strip.x + strip.w);
                // For a text command param is the font size; it is rounded to whole pixels, and
                // the rendered width must fit the command's own rectangle, which has just been
                // checked against the strip.
                const SurfacePtr drawn = fonts.render(d.text, static_cast<int>(std::lround(d.param)));
                ASSERT_TRUE(drawn) << d.text;
                EXPECT_LE(static_cast<float>(drawn->w), d.rect.w) << d.text << " at " << d.param << " px";
            }
            // The title and the id. The count also stops the test from passing when no text was
            // found.
            EXPECT_EQ(lines, 2);
        }
    }
}

TEST(BannerStrips, AHiddenOrDestroyedBannerLeavesNoStrip) {
    BannerRig rig({800, 480});
    rig.veloxBanner(velox::BannerAnchor::BottomCenter);
    rig.adcolonyBanner(adcolony::AdPosition::Bottom);
    EXPECT_EQ(bannerStrips(rig.networks, {800, 480}, 1).size(), 2u);
    rig.engine.ads().velox().hideBanner(false);
    rig.adcolonyView->destroy();
    // The last frame still shows the banners until another is run.
    rig.engine.step();
    EXPECT_TRUE(bannerStrips(rig.networks, {800, 480}, 1).empty());
    EXPECT_FALSE(rig.engine.lastFrame().containsText("Test banner · Velox"));
    // Both strips stood centred at the bottom, x 240 to 560 and y 430 to 480, so this tap hits
    // where they were and must now reach the game.
    rig.tap({400, 455});
    EXPECT_EQ(rig.world.presses, 1);
}

}  // namespace
}  // namespace vantoro::testing
