/*
 * Checks the simulated clock behind the sandbox ad code, where time moves only when a test calls
 * poll with a time in seconds and a frame number. Tests queue callbacks with after, put an ad on
 * screen with present or add records, then poll forward and compare a log or the kept records.
 * Delays, record frames and the running time of an ad are all measured from the last poll. Each
 * clock is local to its test and built from a fixed seed, so no state crosses between tests and
 * random draws repeat.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/backends/sandbox_ads/sandbox_clock.h"

namespace vantoro {
namespace {

TEST(SandboxClock, DeliversInDueOrderOnlyOncePollReachesTheTime) {
    SandboxClock clock(1);
    std::vector<std::string> log;
    // The owner is only an address that tags the callbacks; the value 0 is never read.
    const int owner = 0;
    // Queued out of order on purpose of the check: "b" goes in before the earlier "a", and "c"
    // shares its due time of 0.5, so the final log shows sorting by due time with ties kept in
    // queueing order.
    clock.after(&owner, 0.5, [&] { log.emplace_back("b"); });
    clock.after(&owner, 0.2, [&] { log.emplace_back("a"); });
    clock.after(&owner, 0.5, [&] { log.emplace_back("c"); });
    clock.after(&owner, 0.0, [&] { log.emplace_back("now"); });
    EXPECT_TRUE(log.empty());

    clock.poll(0.1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    clock.poll(0.49, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "a"}));
    // A due time counts as reached when the poll equals it: 0.49 left "b" and "c" waiting, 0.5
    // releases both.
    clock.poll(0.5, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "a", "b", "c"}));
    EXPECT_EQ(clock.pending(), 0u);
}

TEST(SandboxClock, DelaysCountFromTheLastPoll) {
    SandboxClock clock(1);
    bool fired = false;
    // Moves the clock to 10.0 first, so the delay of 1.0 falls due at 11.0. Counted from zero it
    // would be due at 1.0 and would already fire at the 10.9 poll.
    clock.poll(10.0, 600);
    clock.after(nullptr, 1.0, [&] { fired = true; });
    clock.poll(10.9, 654);
    EXPECT_FALSE(fired);
    clock.poll(11.0, 660);
    EXPECT_TRUE(fired);
}

TEST(SandboxClock, WhatACallbackQueuesWaitsForTheNextPoll) {
    SandboxClock clock(1);
    std::vector<std::string> log;
    clock.after(nullptr, 0.0, [&] {
        log.emplace_back("first");
        clock.after(nullptr, 0.0, [&] { log.emplace_back("second"); });
    });
    // "second" is queued with no delay while this poll runs, so it is already due, yet it is held
    // for the next poll even at the same time. A callback that queues itself again therefore
    // cannot keep one poll running for ever.
    clock.poll(0.0, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    clock.poll(0.0, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(SandboxClock, CancelDropsOnlyThatOwnersCallbacksEvenFromInsideAPoll) {
    SandboxClock clock(1);
    // Both hold 0, so only their addresses tell the two owners apart.
    const int a = 0;
    const int b = 0;
    std::vector<std::string> log;
    // Runs first because ties keep queueing order, and removes b's callback that is due in the
    // very same poll. A poll must therefore notice cancellations made while it is delivering.
    clock.after(&a, 0.0, [&] { clock.cancel(&b); });
    clock.after(&b, 0.0, [&] { log.emplace_back("b"); });
    clock.after(&a, 1.0, [&] { log.emplace_back("a later"); });
    clock.poll(0.0, 1);
    clock.poll(1.0, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a later"}));
}

// Starts a new clock for each call, so the 64 results depend on nothing but the seed and the
// probability.
std::vector<bool> draws(std::uint64_t seed, double probability) {
    SandboxClock clock(seed);
    std::vector<bool> out;
    out.reserve(64);
    for (int i = 0; i < 64; ++i) out.push_back(clock.chance(probability));
    return out;
}

TEST(SandboxClock, ChancesRepeatForASeedAndRespectCertainty) {
    EXPECT_EQ(draws(7, 0.5), draws(7, 0.5));
    EXPECT_NE(draws(7, 0.5), draws(8, 0.5));
    const auto half = draws(7, 0.5);
    const auto hits = std::count(half.begin(), half.end(), true);
    // Wide bounds around the expected 32 of 64; with the seed fixed at 7 the count does not vary
    // from run to run.
    EXPECT_GT(hits, 10);
    EXPECT_LT(hits, 54);
    EXPECT_EQ(draws(7, 1.0), std::vector<bool>(64, true));
    EXPECT_EQ(draws(7, 0.0), std::vector<bool>(64, false));
}

TEST(SandboxClock, RecordsCarryTheFrameOfTheLastPollAndDumpWithTheNetworksIdName) {
    SandboxClock clock(1);
    clock.poll(1.0, 60);
    clock.recordCall({.network = AdNetworkKind::Velox, .id = "game-1", .name = "initialize"});
    clock.poll(1.5, 90);
    clock.recordCallback(
        {.network = AdNetworkKind::AdColony, .format = AdFormat::Interstitial, .id = "vz1", .name = "onRequestFilled"});
    clock.recordShow({.network = AdNetworkKind::Audience,
                      .format = AdFormat::Rewarded,
                      .id = "pl_1",
                      .name = "show",
                      .detail = "skipped"});

    EXPECT_EQ(clock.calls().at(0).frame, 60u);
    EXPECT_EQ(clock.callbacks().at(0).frame, 90u);
    // The key holding the id follows the network: unit for Velox, zone for AdColony, placement for
    // Audience. An unset format and an empty detail are left out of the dump rather than written
    // as null or "".
    EXPECT_EQ(clock.toJson(), nlohmann::json::parse(R"({
        "calls": [{"frame": 60, "network": "velox", "unit": "game-1", "call": "initialize"}],
        "callbacks": [{"frame": 90, "network": "adcolony", "format": "interstitial", "zone": "vz1",
                       "callback": "onRequestFilled"}],
        "shows": [{"frame": 90, "network": "audience", "format": "rewarded", "placement": "pl_1", "show": "show",
                   "detail": "skipped"}] })"));
}

// A long session delivers far more than is kept: each kind keeps its newest records, and the dump with them.
TEST(SandboxClock, EachKindOfRecordKeepsOnlyItsNewestAndTheDumpListsThem) {
    // Pairs each recording method with its getter, so one loop body covers all three kinds; name
    // is also the key of that list in the JSON dump.
    struct Kind {
        const char* name;
        void (SandboxClock::*record)(AdRecord);
        const SandboxClock::Records& (SandboxClock::*kept)() const;
    };
    const Kind kinds[] = {{"calls", &SandboxClock::recordCall, &SandboxClock::calls},
                          {"callbacks", &SandboxClock::recordCallback, &SandboxClock::callbacks},
                          {"shows", &SandboxClock::recordShow, &SandboxClock::shows}};
    constexpr std::size_t kExtra = 5;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        SandboxClock clock(1);
        // One record per frame makes the frame number identify the record: with five too many,
        // frames 1 to 5 are dropped and 6 becomes the front.
        for (std::uint64_t frame = 1; frame <= SandboxClock::kKeptRecords + kExtra; ++frame) {
            clock.poll(0.0, frame);
            (clock.*k.record)({.network = AdNetworkKind::AdColony, .id = "vz1", .name = "n"});
        }
        const auto& kept = (clock.*k.kept)();
        ASSERT_EQ(kept.size(), SandboxClock::kKeptRecords);
        EXPECT_EQ(kept.front().frame, kExtra + 1) << "the oldest are the ones dropped";
        EXPECT_EQ(kept.back().frame, SandboxClock::kKeptRecords + kExtra);
        const auto dump = clock.toJson()[k.name];
        ASSERT_EQ(dump.size(), SandboxClock::kKeptRecords);
        EXPECT_EQ(dump.front()["frame"], kExtra + 1);
    }
}

TEST(SandboxClock, AFullScreenAdEndsByThePlayersCloseOnceItHasRunOrBySkipWhileItRuns) {
    struct Case {
        const char* what;
        double at;  // when the player acts, seconds after the ad began
        bool skip;  // skip, or close
        bool ends;
        std::optional<SandboxShow> ending;
    };
    // The ad lasts 5 seconds, and exactly 5.0 already belongs to the close: from there close works
    // and skip is refused, while before it the reverse holds.
    const Case cases[] = {
        {"close before the ad has run", 4.9, false, false, std::nullopt},
        {"close once it has run", 5.0, false, true, SandboxShow::Completed},
        {"skip while it runs", 1.0, true, true, SandboxShow::Skipped},
        {"skip once close is offered", 5.0, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SandboxClock clock(1);
        // Begins at 2.0 rather than zero, so the 4.9 case polls at 6.9 and would wrongly allow a
        // close if running time were counted from zero.
        clock.poll(2.0, 1);
        std::vector<SandboxShow> endings;
        clock.present({.network = AdNetworkKind::Velox, .format = AdFormat::Rewarded, .id = "u", .length = 5},
                      [&endings](SandboxShow ending) { endings.push_back(ending); });
        ASSERT_TRUE(clock.screenAd());
        EXPECT_DOUBLE_EQ(clock.remaining(), 5.0);
        clock.poll(2.0 + c.at, 2);
        // The ending callback runs inside this call, as the checks below follow without another
        // poll.
        EXPECT_EQ(c.skip ? clock.skipScreenAd() : clock.closeScreenAd(), c.ends);
        EXPECT_EQ(clock.screenAd().has_value(), !c.ends);
        if (c.ending) {
            EXPECT_EQ(endings, std::vector<SandboxShow>{*c.ending});
        } else {
            EXPECT_TRUE(endings.empty());
        }
    }
}

TEST(SandboxClock, ASkipMeantForAnEarlierAdLeavesTheNextOneRunning) {
    SandboxClock clock(1);
    // present returns a handle for this one showing; passing it to skipScreenAd limits the skip to
    // that ad, so a late skip cannot end its successor.
    const auto first = clock.present({.id = "a", .length = 5}, {});
    ASSERT_TRUE(clock.skipScreenAd(first));
    clock.present({.id = "b", .length = 5}, {});
    EXPECT_FALSE(clock.skipScreenAd(first));
    ASSERT_TRUE(clock.screenAd());
    EXPECT_EQ(clock.screenAd()->id, "b");
}

}  // namespace
}  // namespace vantoro
