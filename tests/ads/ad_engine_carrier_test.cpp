// The ad engine in the app's real scenes: carried by the persistent start-up object from the start-up
// scene through the home menu into a match, where game over asks it for an interstitial.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_rig.h"
#include "ads/prompts/ad_co_video_ad_calling.h"
#include "game/game_controller.h"
#include "game/match_fixture.h"
#include "platform/render/camera.h"
#include "scenes/scenes.h"
#include "shell/home.h"

namespace vantoro::testing {
namespace {

using game_test::Peer;

class AppLaunch {
public:
    AppLaunch() {
        // Consent given at an earlier launch: the start-up goes straight to the home menu.
        rig.settings.setInt("isPrivacyPolicy", 0);
        registerScenes(rig.engine);
    }

    void step(int frames = 1) { rig.step(frames); }
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !done(); ++i) step();
        return done();
    }

    [[nodiscard]] GameController& controller() const {
        return *rig.engine.find("GameController")->getComponent<GameController>();
    }
    // One move of the side to move, pressed over column `x` and played until the next side aims.
    void drop(float x) {
        Camera& camera = *rig.engine.mainCamera();
        const Vec2 at = camera.worldToScreen({x, camera.gameObject().position().y, 0});
        rig.backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        rig.backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        step();
        rig.backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        const GameController& c = controller();
        ASSERT_TRUE(stepUntil([&] {
            return GameController::gameComplete ||
                   (Peer::pointerPiece(c) && !GameController::isDropping && !Peer::checking(c));
        }));
    }

    AdRig rig{{.webHost = "web.test"}};
};

TEST(AdEngineCarrier, TheStartUpObjectCarriesTheEngineIntoTheMatchWhereGameOverAsksForAnInterstitial) {
    AppLaunch app;
    app.rig.engine.loadScene("startup");
    ASSERT_NE(AdEngine::_instance, nullptr);
    AdEngine* const ads = AdEngine::_instance;
    EXPECT_EQ(ads->gameObject().name(), "tessera_engine");
    EXPECT_EQ(ads->url, "http://web.test/android/jsads1.aspx");
    EXPECT_FALSE(AdCoVideoAdCalling::is_reward_btn);
    ASSERT_TRUE(app.stepUntil([&] { return app.rig.engine.sceneName() == "home"; }));
    EXPECT_TRUE(AdCoVideoAdCalling::is_reward_btn) << "raised by the engine's per-frame step";

    home::isSinglePlayer = false;
    app.rig.engine.loadScene("game");
    app.step();
    ASSERT_EQ(app.rig.engine.sceneName(), "game");
    EXPECT_EQ(AdEngine::_instance, ads);
    EXPECT_EQ(app.rig.engine.find("tessera_engine"), &ads->gameObject());
    EXPECT_EQ(app.rig.placementRequests().size(), 3u) << "the exchanges are made once per launch";

    // The splash holds every press while it is up.
    ASSERT_TRUE(app.stepUntil([&] { return !app.rig.activity.splashVisible(); }));
    Counter interstitials;
    AdEngine::OnInterLoadingAd.subscribe({interstitials, &Counter::hit});
    for (int i = 0; i < 3; ++i) {
        app.drop(0);
        app.drop(1);
    }
    app.drop(0);
    ASSERT_TRUE(app.stepUntil([] { return GameController::gameComplete; }));
    app.step(10);
    AdEngine::OnInterLoadingAd.unsubscribe({interstitials, &Counter::hit});
    EXPECT_EQ(interstitials.calls, 1) << "one interstitial request per match";
}

}  // namespace
}  // namespace vantoro::testing
