// The ad engine's singleton over the engine's lifetime: a destroyed ad engine takes itself out of
// `_instance`, so what runs later in the same process finds no ad engine instead of a freed one.
#include <gtest/gtest.h>

#include "ads/ad_rig.h"
#include "game/match_fixture.h"

namespace vantoro::testing {
namespace {

using game_test::MatchFixture;

TEST(AdEngineLifetime, AMatchInASecondEngineAfterTheFirstIsGoneRunsWithoutAnAdEngine) {
    {
        AdRig first;
        first.create();
        first.step();
    }
    EXPECT_EQ(AdEngine::_instance, nullptr);

    // The in-game buttons hide the banner at set-up and game over asks for an interstitial, both through
    // `_instance`.
    MatchFixture second;
    for (int i = 0; i < 3; ++i) {
        second.drop(0);
        second.drop(1);
    }
    second.drop(0);
    ASSERT_TRUE(second.stepUntil([] { return GameController::gameComplete; }));
    EXPECT_TRUE(second.active("gameOver_prompt"));
}

TEST(AdEngineLifetime, OnlyTheEngineThatHoldsTheInstanceClearsIt) {
    AdRig rig;
    AdEngine& first = rig.create();
    AdEngine& second = rig.create();
    rig.engine.destroy(first.gameObject());
    rig.step();
    EXPECT_EQ(AdEngine::_instance, &second) << "the earlier engine no longer held it";

    rig.engine.destroy(second.gameObject());
    rig.step();
    EXPECT_EQ(AdEngine::_instance, nullptr);
}

}  // namespace
}  // namespace vantoro::testing
