// A finished match is on disk in the frame it ends: a process killed the moment after keeps it.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "game/match_fixture.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "support/run_binary.h"

namespace vantoro::game_test {
namespace {

// In the child: a two-player match over the store in `dir`, the first side winning in column 0, then
// SIGKILL in the first frame the match counts as over, before anything else can run.
[[noreturn]] void finishAndDie(const std::string& dir, int matchesBefore) {
    auto store = openSettingsStore(dir);
    MatchFixture m({.store = store.get()});
    const bool ok = m.settle() && m.playedOnRecord() == matchesBefore;
    m.play("0101010");
    if (!ok || !GameController::gameComplete) _exit(1);
    raise(SIGKILL);
    _exit(0);
}

TEST(StatisticsDurability, AMatchThatEndsRightBeforeSigkillIsCountedOnce) {
    test_support::ScratchDir dir;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) finishAndDie(dir.path().string(), run - 1);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child must die by the kill";
        const Statistics record = openSettingsStore(dir.path().string())->statistics();
        ASSERT_EQ(record.count("two_players"), 1u);
        const PlayRecord& row = record.at("two_players");
        EXPECT_EQ(row.played, run);
        EXPECT_EQ(row.won + row.lost + row.drawn, run);
        EXPECT_EQ(row.drawn, 0);
    }
}

}  // namespace
}  // namespace vantoro::game_test
