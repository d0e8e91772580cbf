// The camera fit and the in-game controls of the scene "game", clicked as a player would.
#include <gtest/gtest.h>

#include "game/camera_size.h"
#include "match_fixture.h"
#include "support/sandbox_ads.h"

namespace vantoro::game_test {
namespace {

// Counts from the last clear of the recording, so a caller that wants the sounds of one action
// clears it just before.
int plays(MatchFixture& m, std::string_view clip) {
    int n = 0;
    for (const auto& p : m.backend.recordedAudio().plays())
        if (p.clip == clip) ++n;
    return n;
}

TEST(CameraFit, ShowsEveryRowWithAOneUnitMarginAboveAndBelow) {
    struct Case {
        int rows;
        float size;
        float centreY;
    };
    // Rows sit at y = 0 down to -(rows - 1), so the centre is -(rows - 1) / 2 and the half height
    // rows / 2 + 1: six rows give -2.5 and 4.
    for (const Case k : {Case{6, 4.0f, -2.5f}, Case{8, 5.0f, -3.5f}}) {
        MatchFixture m({.configure = [&](GameController& c) { c.numRows = k.rows; }});
        EXPECT_TRUE(m.camera().orthographic);
        EXPECT_FLOAT_EQ(m.camera().orthographicSize, k.size) << k.rows << " rows";
        EXPECT_FLOAT_EQ(m.camera().gameObject().position().y, k.centreY);
        // The pointer piece's row is in view at the top, the bottom row at the bottom.
        EXPECT_FLOAT_EQ(m.camera().worldToScreen({0, 1.5f, 0}).y, 0);
        // For six rows the view runs from -2.5 + 4 = 1.5 down to -2.5 - 4 = -6.5; screen y grows
        // downwards to 480, the fixture's default height.
        EXPECT_FLOAT_EQ(m.camera().worldToScreen({0, -(k.rows - 1) - 1.5f, 0}).y, 480);
    }
}

TEST(CameraFit, LeavesTheSizeAloneWithoutAMatch) {
    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine(
        backend, settings,
        test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS}));
    // This scene has no GameController to give a row count, and 3 is neither of the sizes fitted
    // above.
    engine.registerScene("bare", [](Engine& e) {
        GameObject& o = e.createObject("Main Camera");
        o.addComponent<Camera>().orthographicSize = 3;
        o.addComponent<CameraSize>();
    });
    engine.loadScene("bare");
    engine.step();
    ASSERT_NE(engine.mainCamera(), nullptr);
    EXPECT_TRUE(engine.mainCamera()->orthographic);
    EXPECT_FLOAT_EQ(engine.mainCamera()->orthographicSize, 3);
}

TEST(InGameControls, EachLeadsToItsSceneWithOneButtonSound) {
    struct Case {
        const char* control;
        const char* scene;
        bool afterTheMatch;
    };
    const Case cases[] = {
        {"main_btn", "home", false},
        {"reset_btn", "game", false},
        {"main_btn_gameover", "home", true},
        {"reset_btn_gameover", "game", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.control);
        MatchFixture m;
        if (k.afterTheMatch) {
            // The end is set by hand instead of played out; the flag is static, so the new scene
            // must be seen to clear it.
            GameController::gameComplete = true;
            m.object("gameOver_prompt")->setActive(true);
            m.step();  // the prompt takes its place in the layout
        }
        // A restart loads "game" again under the same name, so only a changed serial shows that
        // the controller was replaced.
        const std::uint64_t before = m.object("GameController")->serial();
        m.backend.recordedAudio().clear();
        m.click(k.control);
        EXPECT_EQ(m.engine.sceneName(), k.scene);
        EXPECT_EQ(plays(m, "button"), 1);
        EXPECT_FALSE(GameController::gameComplete);
        if (std::string_view(k.scene) == "game") {
            ASSERT_NE(m.object("GameController"), nullptr);
            EXPECT_NE(m.object("GameController")->serial(), before) << "a fresh match";
        }
    }
}

TEST(InGameControls, RestartWhileAPieceFallsStartsAFreshMatch) {
    MatchFixture m;
    m.drop(2);
    // Unlike drop(), this steps a single frame, which leaves the second piece in the air when the
    // restart comes.
    m.pressColumn(3);
    ASSERT_TRUE(GameController::isDropping);
    m.click("reset_btn");
    ASSERT_EQ(m.engine.sceneName(), "game");
    m.step();
    EXPECT_TRUE(m.landed().empty());
    // Landed pieces are children of "Field" too, so exactly 7 x 6 = 42 means cells and no stones.
    EXPECT_EQ(Peer::field(m.controller())->children().size(), 42u);
    EXPECT_FALSE(GameController::isDropping);
    // A falling piece has no parent and escapes the check of "Field"; left over, it would make
    // this count 2.
    EXPECT_EQ(m.countPieces(), 1) << "only the new pointer piece";
    m.drop(5);
    ASSERT_EQ(m.landed().size(), 1u);
    EXPECT_EQ(m.landed()[0]->position().x, 5);
}

TEST(InGameControls, APressOnAControlNeverDropsAPiece) {
    MatchFixture m;
    const Vec2 at = m.object("reset_btn")->getComponent<Widget>()->screenRect().centre();
    // No release is queued, so the click stays incomplete: a restart would itself reset isDropping
    // and hide a wrong drop.
    m.backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
    m.backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
    m.step();
    EXPECT_FALSE(GameController::isDropping);
}

}  // namespace
}  // namespace vantoro::game_test
