// Whatever a player does in any order: random keys, undo, the back key and taps on the match's controls,
// frame after frame on a seeded headless match. The board never holds two pieces in a cell nor disagrees
// with the grid, and the record counts each match that ended once.
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace vantoro::game_test {
namespace {

TEST(RandomActions, NeverBreakTheBoardOrCountAMatchTwice) {
    for (const bool singlePlayer : {false, true}) {
        SCOPED_TRACE(singlePlayer ? "against the device" : "two players");
        MatchFixture m({.singlePlayer = singlePlayer, .seed = 11});
        std::mt19937 random(20240611);
        // The hint has tests of its own, and a search on every press would only slow the run.
        const Key drops[] = {Key::Down,   Key::Enter,  Key::Space,  Key::Digit1, Key::Digit2,
                             Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7};
        const char* controls[] = {"undo_btn",          "view_board_btn", "view_result_btn",   "leave_match_stay",
                                  "leave_match_leave", "reset_btn",      "reset_btn_gameover"};
        std::set<std::uint64_t> ended;  // the matches seen ending, by their controller's object
        for (int frame = 0; frame < 5000; ++frame) {
            if (m.engine.sceneName() != "game") {
                m.engine.loadScene("game");
                m.step();
                continue;
            }
            // Mostly moves, now and then a step back or away, so that matches still reach their ends.
            const auto roll = random() % 1000;
            if (roll < 200) {
                m.key(drops[random() % std::size(drops)]);
            } else if (roll < 300) {
                m.key(random() % 2 ? Key::Left : Key::Right);
            } else if (roll < 306) {
                m.key(Key::Undo);
            } else if (roll < 312) {
                m.back();
            } else if (roll < 330) {
                const char* name = controls[random() % std::size(controls)];
                if (m.active(name)) m.press(m.object(name)->getComponent<Widget>()->screenRect().centre());
            } else if (roll < 400) {
                m.pressColumn(static_cast<float>(random() % 7));
            }
            m.step();
            if (m.engine.sceneName() != "game" || !m.engine.find("GameController")) continue;
            const GameController& c = m.controller();
            // A match has its result from the frame the check finds it, and is counted when it ends, in
            // the frame after the check (not at all when the player leaves in between).
            if (GameController::gameComplete || Peer::ending(c)) ended.insert(m.object("GameController")->serial());
            ASSERT_TRUE(boardAgrees(m)) << "frame " << frame;
            ASSERT_LE(m.playedOnRecord(), static_cast<int>(ended.size())) << "frame " << frame;
        }
        EXPECT_GE(m.playedOnRecord(), 3) << "the run saw matches end";
    }
}

}  // namespace
}  // namespace vantoro::game_test
