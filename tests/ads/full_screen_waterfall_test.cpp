// The interstitial and rewarded-video waterfalls over the sandbox networks: which network is asked, in
// which order, which events go out and which ad is shown, for scripted fills and failures.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/waterfall_rig.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr auto kVelox = AdNetworkKind::Velox;
constexpr auto kAdColony = AdNetworkKind::AdColony;
constexpr auto kAudience = AdNetworkKind::Audience;
constexpr auto kInter = AdFormat::Interstitial;
constexpr auto kReward = AdFormat::Rewarded;

enum class Ask { Interstitial, RewardedVideo };

struct FullScreenCase {
    const char* what;
    Ask ask;
    std::string interstitialReply;
    std::string rewardedReply;
    // Applied to the default sandbox profile before the rig is built, so a case states only what
    // differs from networks that work.
    std::function<void(SandboxProfile&)> profile;
    // The complete expected journal, engine events and network calls in one list. It is compared
    // for equality, so an extra call fails a case just as a missing one does.
    Lines journal;
    // Last and true by default, so that only the cases without a connection have to spell it out.
    bool reachable = true;
};

// Acts on one format only: a network without interstitials can still fill a rewarded request in
// the same run.
void noFill(SandboxProfile& p, AdNetworkKind n, AdFormat f) { formatOf(p, n, f).fill = 0; }

TEST(FullScreenWaterfall, WalksTheOrderUntilANetworkHasAnAdAndShowsItThroughThatNetwork) {
    const auto none = [](SandboxProfile&) {};
    const std::vector<FullScreenCase> cases = {
        {"Velox has no fill, AdColony has one; Audience Network is never asked",
         Ask::Interstitial,
         "3#4#6~1",
         "3#4#6",
         [](SandboxProfile& p) { noFill(p, kVelox, kInter); },
         {"OnInterLoadingAd", "velox load interstitial", "adcolony requestInterstitial interstitial", "OnInterAdLoaded",
          "adcolony show interstitial"}},
        {"Audience Network alone, without fill",
         Ask::Interstitial,
         "6~1",
         "3#4#6",
         [](SandboxProfile& p) { noFill(p, kAudience, kInter); },
         {"OnInterLoadingAd", "audience loadAd interstitial", "OnInterAdLoaded"}},
        {"every network without fill",
         Ask::Interstitial,
         "3#4#6~1",
         "3#4#6",
         [](SandboxProfile& p) {
             for (auto n : {kVelox, kAdColony, kAudience}) noFill(p, n, kInter);
         },
         {"OnInterLoadingAd", "velox load interstitial", "adcolony requestInterstitial interstitial",
          "audience loadAd interstitial", "OnInterAdLoaded"}},
        {"a load the network never answers times out and the next network is asked",
         Ask::Interstitial,
         "3#6~1",
         "3#4#6",
         [](SandboxProfile& p) {
             // No load delay means that the network never answers by itself, so only the timeout
             // ends the load. It fires after 2 of the 3 seconds each case runs, which leaves one
             // second for Audience Network to load and show.
             formatOf(p, kVelox, kInter).loadDelay = std::nullopt;
             formatOf(p, kVelox, kInter).timeout = 2;
         },
         {"OnInterLoadingAd", "velox load interstitial", "audience loadAd interstitial", "OnInterAdLoaded",
          "audience show interstitial"}},
        {"AdColony still configuring: the run stops at it without an event",
         Ask::Interstitial,
         "3#4#6~1",
         "3#4#6",
         [](SandboxProfile& p) {
             noFill(p, kVelox, kInter);
             // Far longer than the three seconds of the run, so AdColony is still configuring when
             // the order reaches it. The run then stops there: code 6 is not tried and
             // "OnInterAdLoaded" is not raised.
             initOf(p, kAdColony).delay = 100;
         },
         {"OnInterLoadingAd", "velox load interstitial"}},
        {"mode 3 turns interstitials off", Ask::Interstitial, "3#4#6~3", "3#4#6", none, {"OnInterLoadingAd"}},
        {"an order without a supported code", Ask::Interstitial, "0~1", "3#4#6", none, {"OnInterLoadingAd"}},
        {"mode 2 runs the rewarded waterfall in its place",
         Ask::Interstitial,
         "3~2",
         "3#6",
         none,
         {"OnInterLoadingAd", "OnLoadingAd", "velox load rewarded", "OnAdLoaded", "velox show rewarded"}},
        {"mode 2 needs two rewarded codes", Ask::Interstitial, "3~2", "3", none, {"OnInterLoadingAd"}},
        {"no connection at game over", Ask::Interstitial, "3#4#6~1", "3#4#6", none, {}, false},

        {"no connection at the reward button", Ask::RewardedVideo, "3#4#6~1", "3#4#6", none, {"OnSorryPrompt"}, false},
        {"AdColony alone, without fill",
         Ask::RewardedVideo,
         "3#4#6~1",
         "4",
         [](SandboxProfile& p) { noFill(p, kAdColony, kReward); },
         {"OnLoadingAd", "adcolony requestInterstitial rewarded", "OnAdLoaded", "OnSorryPrompt"}},
        {"AdColony with fill shows the ad it received",
         Ask::RewardedVideo,
         "3#4#6~1",
         "4",
         none,
         {"OnLoadingAd", "adcolony requestInterstitial rewarded", "OnAdLoaded", "adcolony show rewarded"}},
        {"Velox loads first time",
         Ask::RewardedVideo,
         "3#4#6~1",
         "3#6",
         none,
         {"OnLoadingAd", "velox load rewarded", "OnAdLoaded", "velox show rewarded"}},
        {"Velox without fill hands over to Audience Network",
         Ask::RewardedVideo,
         "3#4#6~1",
         "3#6",
         [](SandboxProfile& p) { noFill(p, kVelox, kReward); },
         {"OnLoadingAd", "velox load rewarded", "audience loadAd rewarded", "OnAdLoaded", "audience show rewarded"}},
        {"Audience Network not yet initialised: the run stalls with the loading prompt up",
         Ask::RewardedVideo,
         "3#4#6~1",
         "6#3",
         [](SandboxProfile& p) { initOf(p, kAudience).delay = 100; },
         {"OnLoadingAd"}},
        {"an order without a supported code: the button does nothing", Ask::RewardedVideo, "3#4#6~1", "0", none, {}},
        {"a network whose show fails: the engine is not told",
         Ask::RewardedVideo,
         "3#4#6~1",
         "3",
         [](SandboxProfile& p) { formatOf(p, kVelox, kReward).show = SandboxShow::Failed; },
         {"OnLoadingAd", "velox load rewarded", "OnAdLoaded", "velox show rewarded"}},
    };
    for (const FullScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup{
            .interstitial = c.interstitialReply, .rewarded = c.rewardedReply, .facts = {.reachable = c.reachable}};
        c.profile(setup.sandbox);
        WaterfallRig rig(setup);
        // Drops the lines written during set-up, so the journals in the table start at the
        // request.
        rig.clearJournal();
        if (c.ask == Ask::Interstitial) {
            rig.engine().fullAd();
        } else {
            rig.engine().videoAd();
        }
        rig.seconds(3);
        // Compared after three seconds and not straight after the request, so late answers,
        // timeouts and repeated calls are covered as well.
        EXPECT_EQ(rig.journal(), c.journal);
    }
}

// What the interstitial's loading prompt waits on: a load a network has taken and not yet answered.
TEST(FullScreenWaterfall, AnInterstitialIsInFlightOnlyFromALoadTakenUntilItsAnswer) {
    struct Case {
        const char* what;
        const char* reply;
        std::function<void(SandboxProfile&)> profile;
        // Read straight after fullAd, before any time passes: true only if a network has already
        // taken a load.
        bool atOnce;
        // Read three seconds later. It is true only for the network that neither answers nor times
        // out in that time; a load, a failure and a stalled run all clear it.
        bool afterThreeSeconds;
    };
    const auto none = [](SandboxProfile&) {};
    const Case cases[] = {
        {"the first network loads and shows", "3#4#6~1", none, true, false},
        {"a network that never answers", "3~1",
         [](SandboxProfile& p) {
             formatOf(p, kVelox, kInter).loadDelay = std::nullopt;
             // The timeout lies well past the three seconds, so this load is still open at the
             // second look. With a timeout of 2, as in the table above, it would have been closed
             // by then.
             formatOf(p, kVelox, kInter).timeout = 100;
         },
         true, true},
        {"the run stalls at AdColony still configuring", "3#4#6~1",
         [](SandboxProfile& p) {
             noFill(p, kVelox, kInter);
             // Velox has answered with a failure and AdColony has not taken a load, so nothing is
             // in flight although the run never finished. A prompt waiting on this flag is not
             // left up by the stall.
             initOf(p, kAdColony).delay = 100;
         },
         true, false},
        {"every network fails", "3#6~1",
         [](SandboxProfile& p) {
             noFill(p, kVelox, kInter);
             noFill(p, kAudience, kInter);
         },
         true, false},
        {"mode 3 turns interstitials off", "3#4#6~3", none, false, false},
        {"an order without a supported code", "0~1", none, false, false},
        {"mode 2 runs the rewarded waterfall in its place", "3~2", none, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup{.interstitial = c.reply};
        c.profile(setup.sandbox);
        WaterfallRig rig(setup);
        // Building the rig must not leave a load open, otherwise the values read below would say
        // nothing about the request.
        EXPECT_FALSE(rig.engine().interstitialInFlight());
        rig.engine().fullAd();
        EXPECT_EQ(rig.engine().interstitialInFlight(), c.atOnce);
        rig.seconds(3);
        EXPECT_EQ(rig.engine().interstitialInFlight(), c.afterThreeSeconds);
    }
}

TEST(FullScreenWaterfall, AStalledRunLeavesItsPositionAndTheNextRequestStartsAtTheFirstCodeAgain) {
    WaterfallSetup setup;
    noFill(setup.sandbox, kVelox, kInter);
    initOf(setup.sandbox, kAdColony).delay = 100;
    WaterfallRig rig(setup);
    rig.engine().fullAd();
    rig.seconds(2);
    // The failure at position 0 moved the run to position 1, code 4, and the stall leaves it there
    // with nothing to finish or reset it.
    EXPECT_EQ(rig.engine().fullAdPriorityIndex, 1);
    EXPECT_EQ(rig.engine().fullAdId, 4);
    rig.clearJournal();
    rig.engine().fullAd();
    rig.seconds(2);
    // The new request begins at Velox again. Had it gone on from position 1, the journal would
    // hold the loading event alone, since AdColony is still configuring.
    EXPECT_THAT(rig.journal(), ElementsAre("OnInterLoadingAd", "velox load interstitial"));
}

// A stray failure report moves the run on while the first network's load is still out; when that load
// answers, the show goes to the network now current, which has nothing loaded yet, and its own ad follows.
TEST(FullScreenWaterfall, ALateLoadedReportActsOnTheRunAsItStandsThen) {
    WaterfallSetup setup{.interstitial = "3#6~1"};
    // The delays set the order of events: Velox answers after 1 second, Audience Network after 3,
    // and the run lasts 4, so both answers arrive in the window.
    formatOf(setup.sandbox, kVelox, kInter).loadDelay = 1.0;
    formatOf(setup.sandbox, kAudience, kInter).loadDelay = 3.0;
    WaterfallRig rig(setup);
    rig.clearJournal();
    rig.engine().fullAd();
    // Reports a failure by hand while the Velox load is out. The run steps from code 3 to code 6
    // and asks Audience Network at once, so two loads are now open.
    rig.engine().showAfterResponse(false);
    rig.seconds(4);
    EXPECT_THAT(
        rig.journal(),
        ElementsAre("OnInterLoadingAd", "velox load interstitial", "audience loadAd interstitial", "OnInterAdLoaded",
                    "audience show interstitial (no ad is loaded)", "OnInterAdLoaded", "audience show interstitial"));
    // Checked first because back() on an empty list is undefined.
    EXPECT_FALSE(rig.clock().shows().empty());
    EXPECT_EQ(rig.clock().shows().back().network, kAudience) << "the Velox ad that loaded first is never shown";
}

// Two presses before the first answer: both AdColony requests fail, and only the first failure of the
// current request moves the run on, so Velox is asked once and one video is shown.
TEST(FullScreenWaterfall, OverlappingRewardedRequestsAskTheNextNetworkOnce) {
    WaterfallSetup setup{.rewarded = "4#3"};
    noFill(setup.sandbox, kAdColony, kReward);
    WaterfallRig rig(setup);
    rig.clearJournal();
    rig.engine().videoAd();
    // Shorter than the time AdColony takes to answer, so the second press starts a new request
    // while the first is still open. Both loads are then answered with a failure.
    rig.seconds(0.2);
    rig.engine().videoAd();
    rig.seconds(3);
    // Each press raises its own "OnLoadingAd" and its own AdColony request, but Velox is asked
    // once. Were both failures to count, the order "4#3" would be stepped twice for a single pair
    // of presses.
    EXPECT_THAT(rig.journal(), ElementsAre("OnLoadingAd", "adcolony requestInterstitial rewarded", "OnLoadingAd",
                                           "adcolony requestInterstitial rewarded", "velox load rewarded", "OnAdLoaded",
                                           "velox show rewarded"));
}

TEST(FullScreenWaterfall, AFailureReportPastTheEndOfTheOrderDoesNothing) {
    WaterfallRig rig({.rewarded = "3"});
    rig.engine().videoAd();
    // Forces a position outside an order that holds one code, as if reports had arrived after the
    // run was over.
    rig.engine().videoAdPriorityIndex = 5;
    rig.clearJournal();
    rig.engine().showVideoAfterResponse(false);
    EXPECT_TRUE(rig.journal().empty());
    // The report neither reads past the end nor wraps round: the code in use is still 3 and
    // nothing was written to the journal.
    EXPECT_EQ(rig.engine().rewardAdId, 3);
}

// ProfileSkips and FailsToShow are scripted in the sandbox and need only time to pass, while
// WatchedToTheEnd and PlayerSkips are acted out through the rig.
enum class Ending { WatchedToTheEnd, ProfileSkips, PlayerSkips, FailsToShow };

struct RewardCase {
    const char* what;
    std::string order;
    AdNetworkKind network;
    Ending ending;
    bool reward;
    // Tells apart two ways of earning nothing. A skipped or failed video leaves the flag set,
    // while an Audience Network screen destroyed without a close clears it without granting the
    // reward.
    bool stillRewarded;  // `rewardedAd` afterwards
};

TEST(RewardFlags, OnlyAVideoWatchedToTheEndEarnsTheReward) {
    // The same endings are tried on different networks because their callbacks differ: for
    // Audience Network it is the close, not the destruction of the screen, that decides about the
    // reward.
    const RewardCase cases[] = {
        {"Velox completed", "3", kVelox, Ending::WatchedToTheEnd, true, false},
        {"Velox skipped by the sandbox player", "3", kVelox, Ending::ProfileSkips, false, true},
        {"Velox skipped by the player", "3", kVelox, Ending::PlayerSkips, false, true},
        {"Velox failed to show", "3", kVelox, Ending::FailsToShow, false, true},
        {"AdColony completed", "4", kAdColony, Ending::WatchedToTheEnd, true, false},
        {"AdColony skipped", "4", kAdColony, Ending::PlayerSkips, false, true},
        {"Audience Network closed, then its screen destroyed", "6", kAudience, Ending::WatchedToTheEnd, true, false},
        {"Audience Network screen destroyed without a close", "6", kAudience, Ending::PlayerSkips, false, false},
        {"Audience Network failed to show", "6", kAudience, Ending::FailsToShow, false, true},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup{.rewarded = c.order};
        // Both scripted endings go into the profile before the rig is built; the two endings acted
        // out by the player leave the profile as it is.
        if (c.ending == Ending::ProfileSkips) formatOf(setup.sandbox, c.network, kReward).show = SandboxShow::Skipped;
        if (c.ending == Ending::FailsToShow) formatOf(setup.sandbox, c.network, kReward).show = SandboxShow::Failed;
        WaterfallRig rig(setup);
        rig.engine().videoAd();
        // Time for the video to load and come up, so that watching or skipping finds it on screen.
        rig.seconds(1);
        switch (c.ending) {
            case Ending::WatchedToTheEnd: rig.watchToTheEnd(); break;
            case Ending::PlayerSkips: rig.skip(); break;
            case Ending::ProfileSkips:
            case Ending::FailsToShow: rig.seconds(2); break;
        }
        // The flags are read only once no ad is left on screen; before that the ending might not
        // have reached the engine yet.
        EXPECT_FALSE(rig.clock().screenAd());
        EXPECT_EQ(AdEngine::startappReward, c.reward);
        EXPECT_EQ(rig.engine().rewardedAd, c.stillRewarded);
        // Static, so a reward earned in one case would otherwise still be set when the next case,
        // one that earns nothing, is checked.
        AdEngine::startappReward = false;
    }
}

TEST(RewardFlags, AVideoWatchedInPlaceOfAnInterstitialEarnsNothing) {
    // Each order starts with a different network, so the video is served by Velox, Audience
    // Network and AdColony in turn. All have two codes, since mode 2 does nothing with fewer.
    for (const char* order : {"3#6", "6#3", "4#3"}) {
        SCOPED_TRACE(order);
        WaterfallRig rig({.interstitial = "3~2", .rewarded = order});
        rig.engine().fullAd();
        rig.seconds(1);
        rig.watchToTheEnd();
        EXPECT_FALSE(AdEngine::startappReward);
        // Cleared as well, unlike after a skipped reward video, so no claim to a reward outlasts a
        // video that only stood in for an interstitial.
        EXPECT_FALSE(rig.engine().rewardedAd);
    }
}

TEST(RewardFlags, AnInterstitialRequestTakesTheRewardAwayFromAVideoStillLoading) {
    WaterfallSetup setup{.interstitial = "3~1", .rewarded = "3"};
    formatOf(setup.sandbox, kVelox, kReward).loadDelay = 2;
    // Keeps the interstitial from appearing, so the only ad that can be watched below is the video
    // requested first.
    noFill(setup.sandbox, kVelox, kInter);
    WaterfallRig rig(setup);
    rig.engine().videoAd();
    // Comes while the video still needs its 2 seconds to load. This request withdraws the claim to
    // the reward, but the video itself goes on loading.
    rig.engine().fullAd();
    // Past the 2 second load, so the video is up when it is watched. Its being watched to the end
    // would normally earn the reward, and here it must not.
    rig.seconds(2.5);
    rig.watchToTheEnd();
    EXPECT_FALSE(AdEngine::startappReward);
}

}  // namespace
}  // namespace vantoro::testing
