// What `dump` holds of the matches: the record by opponent and the running score of the mode in use.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/snapshot.h"
#include "game/match_fixture.h"
#include "game/multiple_players.h"

namespace vantoro::game_test {
namespace {

TEST(MatchDump, HoldsTheRecordByOpponentAndTheRunningScore) {
    multiplePlayers::stringToEdit = "Ann";
    multiplePlayers::stringToEdit2 = "Bob";
    MatchFixture m;
    // The record is stored as played, won, lost, drawn, streak and best streak, the order the
    // expected JSON below spells out.
    m.settings.storeStatistics({{"hard", PlayRecord{5, 3, 1, 1, 2, 3}}});
    EXPECT_EQ(snapshot(m.engine)["runningScore"],
              nlohmann::json::parse(R"({"mode":"two_players","first":0,"second":0,"drawn":0})"));
    ASSERT_TRUE(m.settle());
    // Read before play(), because the moves change whose turn it is.
    const bool blueFirst = Peer::blueToMove(m.controller());
    // Each digit is a column. The starter takes column 0 four times and the other side column 1
    // three times, so the seventh piece wins for whoever began. Blue is the second name, hence a
    // win for "second" when blue starts.
    m.play("0101010");

    const nlohmann::json dump = snapshot(m.engine);
    const nlohmann::json hard =
        nlohmann::json::parse(R"({"played":5,"won":3,"lost":1,"drawn":1,"streak":2,"bestStreak":3})");
    EXPECT_EQ(dump["statistics"]["hard"], hard);
    EXPECT_EQ(dump["statistics"]["two_players"]["played"], 1);
    EXPECT_EQ(dump["statistics"]["two_players"]["won"], blueFirst ? 0 : 1) << "from the first name's side";
    EXPECT_EQ(dump["statistics"].size(), 2u) << "only the rows that exist";
    EXPECT_EQ(dump["runningScore"]["first"], blueFirst ? 0 : 1);
    EXPECT_EQ(dump["runningScore"]["second"], blueFirst ? 1 : 0);

    // Switching the mode must show that mode's own score, still at zero, not the two-player result
    // just earned.
    home::isSinglePlayer = true;
    EXPECT_EQ(snapshot(m.engine)["runningScore"],
              nlohmann::json::parse(R"({"mode":"one_player","first":0,"second":0,"drawn":0})"));
}

}  // namespace
}  // namespace vantoro::game_test
