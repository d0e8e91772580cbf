// What the desktop's stand-in for the activity draws over the app: the notice after a share stands where
// it covers none of the home menu's controls and no banner, whatever the window's size.
#include <string>

#include <gtest/gtest.h>

#include "app/desktop_chrome.h"
#include "platform/backends/desktop/desktop_activity.h"
#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/services/local_games_service.h"
#include "platform/services/recording_system_services.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/home_scene.h"
#include "shell/home.h"
#include "shell/tessera_engine.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a from
// 0 to 10 and b starting at 10, b.x < a.x + a.w is 10 < 10, which is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The home menu with the desktop activity and its chrome drawn over every frame.
struct HomeOnTheDesktop {
    explicit HomeOnTheDesktop(Size screen)
        : backend(screen),
          engine(
              backend, settings,
              test_support::withSandboxAds(ads, {.seed = 1,
                                                 .fixedDeltaTime = 1.0 / 60,
                                                 .assetsDir = VANTORO_ASSETS,
                                                 .services = {.system = &system, .java = &bridge, .games = &games}})) {
        tessera_engine::AppID = "1113";
        // The lambda captures this, so the fixture must stay at one address for as long as the
        // engine draws. It is set before the first step, so that frame already carries the chrome.
        engine.setOverlay([this](DrawList& frame) { chrome.draw(frame); });
        engine.registerScene("home", buildHomeScene);
        engine.loadScene("home");
        engine.step();
    }

    // Members are built in this order, whatever the initialiser list says. The engine is handed
    // the backend, settings, services and ad networks, so they stand above it; the chrome needs
    // both engine and activity and comes last. Destruction runs the other way, so nothing outlives
    // what it was given.
    HeadlessBackend backend;
    MemorySettings settings;
    RecordingSystemServices system;
    LocalGamesService games;
    HostJavaBridge bridge;
    DesktopActivity activity{bridge, games, system};
    SandboxAdNetworks ads;
    Engine engine;
    DesktopChrome chrome{engine, activity};
};

TEST(DesktopChrome, TheShareNoticeCoversNoControlOfTheHomeMenu) {
    for (const Size screen : {Size{800, 480}, Size{1280, 720}, Size{800, 600}, Size{1600, 720}, Size{640, 480}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        HomeOnTheDesktop desktop(screen);
        desktop.engine.find("home")->getComponent<home>()->share();
        // The notice is looked up in a drawn frame, so one more step is needed after share().
        desktop.engine.step();

        // This points into the last frame's commands; do not step the engine again until the
        // checks below are done.
        const DrawCommand* notice = nullptr;
        for (const DrawCommand& c : desktop.engine.lastFrame().commands())
            if (c.kind == DrawKind::Text && c.text == DesktopActivity::kShareNotice) notice = &c;
        ASSERT_NE(notice, nullptr) << "the notice is on screen";
        // Y grows downwards, so the banner's top is the height less 50 scaled units: at a scale of
        // 1, a 480-pixel window gives 430.
        const float bannerTop = static_cast<float>(screen.h) - 50 * desktop.engine.uiScale();
        EXPECT_LE(notice->rect.y + notice->rect.h, bannerTop) << "nor a banner";
        int controls = 0;
        for (const Widget* w : desktop.engine.widgets()) {
            if (!dynamic_cast<const UiButton*>(w)) continue;
            ++controls;
            EXPECT_FALSE(overlap(notice->rect, w->screenRect())) << w->gameObject().name();
        }
        // Without a minimum count the loop would pass on a menu where it found no buttons at all.
        EXPECT_GE(controls, 4) << "play, help, share and privacy";
    }
}

}  // namespace
}  // namespace vantoro::testing
