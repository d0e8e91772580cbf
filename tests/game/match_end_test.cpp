// The end of a match: the rings on the winning line and none on a draw, the board seen past the result,
// the row of the record a match counts in, the running score, and who moves first against the device.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/multiple_players.h"
#include "match_fixture.h"
#include "scenes/palette.h"

namespace vantoro::game_test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// A drawn match: the full grid and no line, 0-based columns.
constexpr const char* kDraw = "646230021662464536151305212023541143543500";

TEST(WinMarks, RingExactlyTheWinningLineAndNothingOnADraw) {
    struct Case {
        const char* what;
        const char* moves;  // the first side wins with the last
        Cells ringed;       // (column, row from the top)
    };
    const std::vector<Case> cases = {
        {"a column", "0101010", {{0, 2}, {0, 3}, {0, 4}, {0, 5}}},
        {"five in a row", "001133442", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}},
        {"a diagonal", "10203420011", {{0, 2}, {1, 3}, {2, 4}, {3, 5}}},
        {"a column and a diagonal at once", "1336121246261", {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {3, 4}, {4, 5}}},
        {"a draw", kDraw, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        const bool firstBlue = Peer::blueToMove(m.controller());
        m.play(k.moves);
        ASSERT_TRUE(GameController::gameComplete);
        m.step();
        EXPECT_EQ(m.ringed(), k.ringed);
        for (const GameObject* o : m.engine.liveObjects())
            if (o->name() == "win_ring" && o->activeInHierarchy()) {
                EXPECT_EQ(o->parent()->name(), firstBlue ? "pieceBlue" : "pieceRed") << "on the winner's pieces";
                EXPECT_EQ(o->getComponent<SpriteRenderer>()->color, palette::theme().winRing);
                EXPECT_LT(o->position().z, o->parent()->position().z) << "in front of its piece";
            }
        int rings = 0;
        for (const auto& c : m.engine.lastFrame().commands())
            if (c.kind == DrawKind::Shape && c.shape == Shape::Ring && c.color == palette::theme().winRing) ++rings;
        EXPECT_EQ(rings, static_cast<int>(k.ringed.size())) << "drawn with the prompt up";
    }
}

TEST(WinMarks, ViewBoardPutsThePromptAwayAndBackToResultBringsItBack) {
    MatchFixture m;
    ASSERT_TRUE(m.settle());
    m.play("0101010");
    ASSERT_TRUE(m.active("gameOver_prompt"));
    EXPECT_FALSE(m.active("view_result_btn"));
    m.click("view_board_btn");
    EXPECT_FALSE(m.active("gameOver_prompt"));
    EXPECT_TRUE(m.active("view_result_btn"));
    EXPECT_EQ(m.ringed().size(), 4u);
    EXPECT_TRUE(m.engine.lastFrame().containsText("Back to result"));
    m.pressColumn(5);
    m.step(30);
    EXPECT_EQ(m.stones(), 7) << "the ended match takes no piece";
    m.click("view_result_btn");
    EXPECT_TRUE(m.active("gameOver_prompt"));
    EXPECT_FALSE(m.active("view_result_btn"));
    EXPECT_EQ(m.ringed().size(), 4u);
}

TEST(MatchRecord, AMatchCountsInItsOpponentsRowFromTheCountedSide) {
    {
        // Between two players the first name (red) is the counted side.
        multiplePlayers::stringToEdit = "Ann";
        multiplePlayers::stringToEdit2 = "Bob";
        MatchFixture m;
        ASSERT_TRUE(m.settle());
        const bool firstBlue = Peer::blueToMove(m.controller());
        EXPECT_EQ(m.text("scoreLabel"), "Ann 0 \u2013 0 Bob") << "shown from the start";
        m.play("0101010");
        const PlayRecord row = m.settings.statistics().at("two_players");
        EXPECT_EQ(row.played, 1);
        EXPECT_EQ(row.won, firstBlue ? 0 : 1);
        EXPECT_EQ(row.lost, firstBlue ? 1 : 0);
        EXPECT_EQ(m.text("scoreLabel"), firstBlue ? "Ann 0 \u2013 1 Bob" : "Ann 1 \u2013 0 Bob");
        m.click("reset_btn_gameover");
        m.step();
        ASSERT_TRUE(m.settle());
        m.play(kDraw);
        EXPECT_EQ(m.settings.statistics().at("two_players").drawn, 1);
        EXPECT_EQ(m.text("scoreLabel"), firstBlue ? "Ann 0 \u2013 1 Bob" : "Ann 1 \u2013 0 Bob") << "draws not shown";
    }
    {
        // New names start the two-player score again; the record keeps its row.
        multiplePlayers::stringToEdit = "Cleo";
        MatchFixture m;
        EXPECT_EQ(m.text("scoreLabel"), "Cleo 0 \u2013 0 Bob");
        EXPECT_EQ(m.settings.statistics().size(), 0u) << "a fresh store in this fixture";
    }
    {
        // Against the device: the player is the counted side, in the row of the level.
        MatchFixture m({.singlePlayer = true, .level = "perfect", .firstMove = "player"});
        EXPECT_EQ(m.text("scoreLabel"), "You 0 \u2013 0 CPU");
        for (int i = 0; i < 42 && !GameController::gameComplete; ++i) {
            const auto open = m.controller().GetPossibleMoves();
            m.drop(static_cast<float>(open.front()));
        }
        ASSERT_EQ(m.text("winningText"), "You Lose!");
        EXPECT_EQ(m.settings.statistics().at("perfect"), (PlayRecord{1, 0, 1, 0, 0, 0}));
        EXPECT_EQ(m.text("scoreLabel"), "You 0 \u2013 1 CPU");
    }
}

TEST(FirstMove, ThePlayersChoiceDecidesAgainstTheDeviceAndRandomReplaysTheDraw) {
    struct Case {
        bool singlePlayer;
        const char* stored;
        int blueFirst;  // 1 blue, 0 red, -1 as the seed's draw without a choice
    };
    for (const Case k : {Case{true, "player", 1}, Case{true, "device", 0}, Case{true, "random", -1}, Case{true, "", -1},
                         Case{true, "sometimes", -1}, Case{false, "player", -1}, Case{false, "device", -1}}) {
        SCOPED_TRACE(std::string(k.stored) + (k.singlePlayer ? " against the device" : " two players"));
        for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            MatchFixture plain({.singlePlayer = k.singlePlayer, .seed = seed});
            const bool drawn = Peer::blueToMove(plain.controller());
            MatchFixture m({.singlePlayer = k.singlePlayer, .seed = seed, .firstMove = k.stored});
            const bool expected = k.blueFirst < 0 ? drawn : k.blueFirst == 1;
            EXPECT_EQ(Peer::blueToMove(m.controller()), expected) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace vantoro::game_test
