/*
 * Checks when the local games service answers sign-in requests and what an answer changes. A
 * request is queued by authenticate and its handler runs later from poll, after either a set
 * number of polls or a delay on a supplied clock. The tests poll by hand and collect answers in
 * captured variables, so no real time passes.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/local_games_service.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LocalGamesService, AnswersAtTheConfiguredPollAndNeverInsideTheRequest) {
    for (const int polls : {1, 3}) {
        SCOPED_TRACE(polls);
        LocalGamesService games({.succeed = true, .answerAfterPolls = polls});
        std::vector<bool> answers;
        games.authenticate([&](bool ok) { answers.push_back(ok); });
        EXPECT_THAT(answers, IsEmpty());
        // Stops one poll short: with 3 this polls twice and the third poll below answers; with 1
        // it does not run.
        for (int i = 1; i < polls; ++i) games.poll();
        EXPECT_THAT(answers, IsEmpty());
        EXPECT_FALSE(games.isSignedIn());
        games.poll();
        EXPECT_THAT(answers, ElementsAre(true));
        EXPECT_TRUE(games.isSignedIn());
        games.poll();
        EXPECT_THAT(answers, ElementsAre(true));
    }
}

// On the game clock a request is answered only once its delay has passed, however many polls came first,
// so the start-up that looks in the first frames finds the player not yet signed in.
TEST(LocalGamesService, OnAClockAnswersOnlyOnceTheDelayHasPassedSinceTheRequest) {
    struct Case {
        double requestedAt;
        double seconds;
    };
    for (const Case c : {Case{0.0, LocalGamesService::kSignInSeconds}, Case{2.0, 0.5}, Case{1.0, 0.0}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s after " + std::to_string(c.requestedAt));
        double now = c.requestedAt;
        LocalGamesService games;
        games.answerOnClock([&now] { return now; }, c.seconds);
        std::vector<bool> answers;
        games.authenticate([&](bool ok) { answers.push_back(ok); });
        // For a request at 2.0 with 0.5 s this polls at 2.0, 2.125, 2.25 and 2.375 without an
        // answer. With no delay the loop is skipped and the first poll answers.
        for (; now < c.requestedAt + c.seconds; now += 0.125) {
            games.poll();
            EXPECT_THAT(answers, IsEmpty()) << "at " << now;
            EXPECT_FALSE(games.isSignedIn());
        }
        now = c.requestedAt + c.seconds;
        games.poll();
        EXPECT_THAT(answers, ElementsAre(true));
        EXPECT_TRUE(games.isSignedIn());
    }
}

TEST(LocalGamesService, AFailedAnswerLeavesTheSignInAsItWas) {
    LocalGamesService games;
    // Signs in first, with no handler at all, so the later failure has a sign-in to leave alone.
    games.authenticate({});
    games.poll();
    games.setOutcome(false);
    std::vector<bool> answers;
    games.authenticate([&](bool ok) { answers.push_back(ok); });
    games.poll();
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(games.isSignedIn());
    EXPECT_EQ(games.requestCount(), 2);
}

TEST(LocalGamesService, ARequestMadeByAHandlerWaitsForALaterPoll) {
    LocalGamesService games;
    int answers = 0;
    games.authenticate([&](bool) {
        ++answers;
        // Queued while poll is running handlers. Were it answered in the same poll, answers would
        // already be 2 after the first.
        games.authenticate([&](bool) { ++answers; });
    });
    games.poll();
    EXPECT_EQ(answers, 1);
    games.poll();
    EXPECT_EQ(answers, 2);
}

TEST(LocalGamesService, AHandlerThatThrowsDoesNotStopTheOthers) {
    LocalGamesService games;
    int reached = 0;
    // Registered first, so the second handler is reached only if poll catches the exception and
    // goes on.
    games.authenticate([](bool) { throw std::runtime_error("handler fault"); });
    games.authenticate([&](bool) { ++reached; });
    EXPECT_NO_THROW(games.poll());
    EXPECT_EQ(reached, 1);
}

}  // namespace
}  // namespace vantoro::testing
