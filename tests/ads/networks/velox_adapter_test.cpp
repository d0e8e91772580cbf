// The Velox adapter over the sandbox network: initialisation until it has succeeded, the banner that
// loads on one request and shows on the next, the analytics text of every step of a unit, which unit a
// callback belongs to, and the ids of the running platform.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/networks/network_calls.h"
#include "ads/waterfall_rig.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using VeloxAds::AdsManager;
using VeloxAds::BannerPos;

// Drives the Velox adapter three ways: through AdsManager directly, through the engine's own
// requests, and by calling its listeners by hand. What comes out is read from the network calls,
// the analytics texts and the engine's journal. A fault such as a failed initialisation or no fill
// is written into the setup before WaterfallRig is built, because building the rig may already
// initialise Velox. The sandbox answers on a later frame, so a request and its answer are
// separated by rig.seconds(), and calls made without it between them all come before the answer.
// NetworkCalls discards what was recorded before it was created, so it is created after the rig to
// leave set-up out.
constexpr auto kVelox = AdNetworkKind::Velox;
constexpr auto kBanner = AdFormat::Banner;
constexpr auto kInter = AdFormat::Interstitial;
constexpr auto kReward = AdFormat::Rewarded;

// Leaves the sandbox as it is. The analytics cases call their profile unconditionally, and calling
// an empty std::function would throw, so cases without a fault pass this instead.
const auto none = [](SandboxProfile&) {};

// Orders that name no network, so no set-up initialises Velox.
WaterfallSetup noNetworks() { return {.banner = "", .interstitial = "0~1", .rewarded = "0"}; }

// Velox alone for the banner; it has initialised by the time the rig is built.
WaterfallSetup veloxBanner() { return {.banner = "3", .interstitial = "0~1", .rewarded = "0"}; }

// Copies the lines from index from to the end, which turns a growing log into what was added since
// its size was noted. A from equal to the size gives an empty result; a larger one would put the
// start past the end, which is undefined.
Lines tail(const Lines& lines, std::size_t from) {
    return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
}

// Counts the initialize calls on each side of the network's answer. With success, three calls
// before the answer give three initialisations, while one before and two after give one. With
// failure the flag stays false, so one before and two after give 1 + 2 = 3.
TEST(VeloxAdapter, InitialisationStartsAtEveryCallUntilItHasSucceeded) {
    struct Case {
        const char* what;
        bool fails;
        int callsBeforeTheAnswer;
        int callsAfterIt;
        std::size_t initializes;
        bool initialised;
    };
    // Each row reads: fails, calls before the answer, calls after it, expected initialize calls,
    // expected flag.
    const Case cases[] = {
        {"every call before the answer starts another", false, 3, 0, 3, true},
        {"a call after success does nothing", false, 1, 2, 1, true},
        {"after a failure the next call tries again", true, 1, 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup = noNetworks();
        initOf(setup.sandbox, kVelox).fail = c.fails;
        WaterfallRig rig(setup);
        // The flag is static and the first two cases end with it true, so this holds every case to
        // a start from false. Otherwise InitializeAds would do nothing and the counts would mean
        // something else.
        ASSERT_FALSE(AdsManager::isInitializeAds);
        NetworkCalls calls(rig.clock(), kVelox, NetworkCalls::Ids::Shown);
        AdsManager& manager = *AdsManager::instance;
        // No time passes inside this loop, so none of these calls can have seen an answer to an
        // earlier one.
        for (int i = 0; i < c.callsBeforeTheAnswer; ++i) manager.InitializeAds();
        rig.seconds(1);
        for (int i = 0; i < c.callsAfterIt; ++i) {
            manager.InitializeAds();
            // Time runs after each call, so in the failing case the next call comes after the
            // previous attempt was answered and not while it is pending.
            rig.seconds(1);
        }
        // The parenthesised form builds a list of that many equal lines, so the count and the game
        // id of every call are checked together.
        EXPECT_EQ(calls.take(), Lines(c.initializes, "initialize 5183402 test mode"));
        EXPECT_EQ(AdsManager::isInitializeAds, c.initialised);
    }
}

// Velox stands first in all three orders but its initialisation fails. The failed attempt was made
// before the calls were watched, so the empty list also says that none of the engine's four
// requests starts another initialisation.
TEST(VeloxAdapter, WhileUninitialisedTheEngineAsksTheNetworkForNothing) {
    WaterfallSetup setup{.banner = "3", .interstitial = "3~1", .rewarded = "3"};
    initOf(setup.sandbox, kVelox).fail = true;
    WaterfallRig rig(setup);
    NetworkCalls calls(rig.clock(), kVelox);
    rig.engine().fullAd();
    rig.engine().videoAd();
    rig.engine().UnHideAds();
    rig.engine().HideAds();
    rig.seconds(1);
    EXPECT_THAT(calls.take(), IsEmpty());
}

TEST(VeloxAdapter, ShowBannerBeforeInitialisationOnlyStartsItAndRecordsNoPosition) {
    WaterfallRig rig(noNetworks());
    NetworkCalls calls(rig.clock(), kVelox, NetworkCalls::Ids::Shown);
    AdsManager& manager = *AdsManager::instance;
    // The top is asked for because the position reads Bottom_Center when nothing was recorded;
    // asking for the bottom could not tell the two outcomes apart.
    manager.ShowBanner(BannerPos::Top_Center);
    EXPECT_THAT(calls.take(), ElementsAre("initialize 5183402 test mode"));
    EXPECT_EQ(manager.bannerPosition(), BannerPos::Bottom_Center);
    rig.seconds(1);
    EXPECT_TRUE(AdsManager::isInitializeAds);
    // The request is not kept for later: once initialisation has succeeded, no banner loads until
    // ShowBanner is called again.
    EXPECT_FALSE(rig.rig.networks.velox().isBannerLoaded());
}

// Walks each case step by step, checking after every step both the calls it caused and the banner
// on screen. A request for a position whose banner is loaded shows it; any other request sets the
// anchor and loads, first destroying a banner loaded elsewhere.
TEST(VeloxAdapter, ABannerLoadsOnOneRequestAndShowsOnTheNextForTheSamePosition) {
    enum class Op { Bottom, Top, Hide };
    struct Step {
        Op op;
        Lines calls;
        std::string visible;  // the anchor of the banner on screen afterwards, empty for none
        // Seconds to run after the step. One second is enough for a load to finish; 0.1 leaves it
        // pending, and 0 proves that a step took effect without waiting.
        double wait = 1;
    };
    const Lines loadBottom{"setBannerAnchor BOTTOM_CENTER", "loadBanner BOTTOM_CENTER"};
    const Lines loadTop{"setBannerAnchor TOP_CENTER", "loadBanner TOP_CENTER"};
    // A move starts by destroying the loaded banner. The word destroy sets it apart from the plain
    // hideBanner of Op::Hide, after which the banner can be shown again without a load.
    const Lines moveTop{"hideBanner destroy", "setBannerAnchor TOP_CENTER", "loadBanner TOP_CENTER"};
    const Lines moveBottom{"hideBanner destroy", "setBannerAnchor BOTTOM_CENTER", "loadBanner BOTTOM_CENTER"};
    const Lines show{"showBanner"};
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The 0.1 second case expects loadTop and not moveTop: the bottom banner has not loaded when
    // the top is asked for, so there is nothing to destroy. The late bottom load must not count
    // for the top either, since the last step shows TOP_CENTER.
    const Case cases[] = {
        {"the first bottom request loads, the second shows",
         {{Op::Bottom, loadBottom, ""}, {Op::Bottom, show, "BOTTOM_CENTER"}}},
        {"the top while a bottom banner is loaded",
         {{Op::Bottom, loadBottom, ""}, {Op::Top, moveTop, ""}, {Op::Top, show, "TOP_CENTER"}}},
        {"the top while a bottom banner shows",
         {{Op::Bottom, loadBottom, ""},
          {Op::Bottom, show, "BOTTOM_CENTER"},
          {Op::Top, moveTop, ""},
          {Op::Top, show, "TOP_CENTER"}}},
        {"the top first, then back to the bottom",
         {{Op::Top, loadTop, ""}, {Op::Bottom, moveBottom, ""}, {Op::Bottom, show, "BOTTOM_CENTER"}}},
        {"the top before the bottom banner has loaded",
         {{Op::Bottom, loadBottom, "", 0.1}, {Op::Top, loadTop, ""}, {Op::Top, show, "TOP_CENTER"}}},
        {"hiding with no banner loaded does nothing", {{Op::Hide, {}, ""}}},
        {"hiding keeps the banner, and the next request shows it at once",
         {{Op::Bottom, loadBottom, ""},
          {Op::Bottom, show, "BOTTOM_CENTER"},
          {Op::Hide, {"hideBanner"}, ""},
          {Op::Bottom, show, "BOTTOM_CENTER", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig rig(veloxBanner());
        // Without this the first ShowBanner would only start initialisation, and every step after
        // it would be off by one.
        ASSERT_TRUE(AdsManager::isInitializeAds);
        AdsManager& manager = *AdsManager::instance;
        NetworkCalls calls(rig.clock(), kVelox);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            switch (step.op) {
                case Op::Bottom: manager.ShowBanner(BannerPos::Bottom_Center); break;
                case Op::Top: manager.ShowBanner(BannerPos::Top_Center); break;
                case Op::Hide: manager.HideBanner(); break;
            }
            rig.seconds(step.wait);
            // Read after the wait, so the list also holds anything done when a load finished. The
            // match is exact, which proves that a finished load does not show the banner by
            // itself.
            EXPECT_EQ(calls.take(), step.calls);
            // Holds no value while nothing is on screen, which is compared as the empty string
            // used in the steps.
            const auto visible = rig.rig.networks.velox().visibleBanner();
            EXPECT_EQ(visible ? std::string(velox::name(visible->anchor)) : "", step.visible);
        }
    }
}

// With the order "3#6" and no fill for Velox, the failed load moves the index from 0 to 1 and the
// id from 3 to 6. Moving on initialises the audience network but loads no banner there; that is
// left to a later request.
TEST(VeloxAdapter, ABannerErrorStepsTheEnginesBannerOrderOnAndAsksForNoOtherBanner) {
    WaterfallSetup setup{.banner = "3#6", .interstitial = "0~1", .rewarded = "0"};
    formatOf(setup.sandbox, kVelox, kBanner).fill = 0;
    WaterfallRig rig(setup);
    NetworkCalls veloxCalls(rig.clock(), kVelox);
    NetworkCalls audience(rig.clock(), AdNetworkKind::Audience);
    rig.engine().UnHideAds();
    rig.seconds(1);
    EXPECT_EQ(rig.engine().bannerPriorityIndex, 1);
    EXPECT_EQ(rig.engine().bannerId, 6);
    EXPECT_THAT(veloxCalls.take(), ElementsAre("setBannerAnchor BOTTOM_CENTER", "loadBanner BOTTOM_CENTER"));
    EXPECT_THAT(audience.take(), ElementsAre("initialize")) << "the next network is initialised, not asked";
}

enum class Ask { Interstitial, Rewarded };
enum class Then { WatchToTheEnd, Skip, Wait };

// Runs one request through load, show and ending, and compares two separate records: the texts the
// adapter sends and the journal of engine callbacks and network calls. A failed show appears only
// in the texts, while a failed load also makes the engine go on to the next network.
TEST(VeloxAdapter, SendsTheUnitsAnalyticsTextAtEveryStepAndReportsOnlyLoadResults) {
    struct Case {
        const char* what;
        std::string interstitialReply;
        std::string rewardedReply;
        std::function<void(SandboxProfile&)> profile;
        Ask ask;
        Then then;
        // Expected AdEngine::startappReward. Completion alone does not set it: a rewarded video
        // that fullAd played to the end leaves it false.
        bool reward;
        // Compared in order and exactly, including the space that ends each text.
        Lines texts;
        Lines journal;
    };
    const std::string inter = "Interstitial_Android";
    const std::string video = "Rewarded_Android";
    // Each of these changes a single format of Velox alone, so the audience network further down
    // the order can still fill and show.
    const auto failsToShow = [](SandboxProfile& p) { formatOf(p, kVelox, kInter).show = SandboxShow::Failed; };
    const auto noInterstitial = [](SandboxProfile& p) { formatOf(p, kVelox, kInter).fill = 0; };
    const auto noVideo = [](SandboxProfile& p) { formatOf(p, kVelox, kReward).fill = 0; };
    // Where the order is "3~2", fullAd loads and shows the rewarded unit, hence OnInterLoadingAd
    // followed by OnLoadingAd. In the failed show case the order still has 6 after Velox, so the
    // absence of audience calls in the journal shows that the engine did not move on.
    const Case cases[] = {
        {"an interstitial loaded and watched to the end", "3~1", "3", none, Ask::Interstitial, Then::WatchToTheEnd,
         false,
         Lines{inter + " :Load ", inter + " :OnVeloxAdsAdLoaded ", inter + " :Show ", inter + " :OnVeloxAdsShowStart ",
               inter + " :OnVeloxAdsShowComplete "},
         Lines{"OnInterLoadingAd", "velox load interstitial", "OnInterAdLoaded", "velox show interstitial"}},
        {"a rewarded video watched to the end", "3~1", "3", none, Ask::Rewarded, Then::WatchToTheEnd, true,
         Lines{video + " :Load ", video + " :OnVeloxAdsAdLoaded ", video + " :Show ", video + " :OnVeloxAdsShowStart ",
               video + " :OnVeloxAdsShowComplete "},
         Lines{"OnLoadingAd", "velox load rewarded", "OnAdLoaded", "velox show rewarded"}},
        {"a rewarded video skipped: no reward and no completion text", "3~1", "3", none, Ask::Rewarded, Then::Skip,
         false,
         Lines{video + " :Load ", video + " :OnVeloxAdsAdLoaded ", video + " :Show ", video + " :OnVeloxAdsShowStart "},
         Lines{"OnLoadingAd", "velox load rewarded", "OnAdLoaded", "velox show rewarded"}},
        {"a rewarded video watched while it earns nothing: the text, no reward", "3~2", "3#6", none, Ask::Interstitial,
         Then::WatchToTheEnd, false,
         Lines{video + " :Load ", video + " :OnVeloxAdsAdLoaded ", video + " :Show ", video + " :OnVeloxAdsShowStart ",
               video + " :OnVeloxAdsShowComplete "},
         Lines{"OnInterLoadingAd", "OnLoadingAd", "velox load rewarded", "OnAdLoaded", "velox show rewarded"}},
        {"an interstitial that fails to show: the text, and the engine is not told", "3#6~1", "3", failsToShow,
         Ask::Interstitial, Then::Wait, false,
         Lines{inter + " :Load ", inter + " :OnVeloxAdsAdLoaded ", inter + " :Show ",
               inter + " :OnVeloxAdsShowFailure "},
         Lines{"OnInterLoadingAd", "velox load interstitial", "OnInterAdLoaded", "velox show interstitial"}},
        {"an interstitial without fill: the text, then the next network", "3#6~1", "3", noInterstitial,
         Ask::Interstitial, Then::Wait, false, Lines{inter + " :Load ", inter + " :OnVeloxAdsFailedToLoad "},
         Lines{"OnInterLoadingAd", "velox load interstitial", "audience loadAd interstitial", "OnInterAdLoaded",
               "audience show interstitial"}},
        {"a rewarded video without fill: the text, then the next network", "3~1", "3#6", noVideo, Ask::Rewarded,
         Then::Wait, false, Lines{video + " :Load ", video + " :OnVeloxAdsFailedToLoad "},
         Lines{"OnLoadingAd", "velox load rewarded", "audience loadAd rewarded", "OnAdLoaded",
               "audience show rewarded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup{.interstitial = c.interstitialReply, .rewarded = c.rewardedReply};
        c.profile(setup.sandbox);
        WaterfallRig rig(setup);
        rig.clearJournal();
        // clearJournal does not cover the analytics texts, so their number is noted here and
        // earlier ones are cut off by tail.
        const std::size_t textsBefore = rig.veloxEvents().size();
        if (c.ask == Ask::Interstitial) {
            rig.engine().fullAd();
        } else {
            rig.engine().videoAd();
        }
        // Gives the load time to be answered and the ad time to start, so that there is an ad to
        // watch or skip below.
        rig.seconds(1);
        switch (c.then) {
            case Then::WatchToTheEnd: rig.watchToTheEnd(); break;
            case Then::Skip: rig.skip(); break;
            // The player does nothing; the extra second lets a failure and the next network's load
            // and show run their course.
            case Then::Wait: rig.seconds(1); break;
        }
        EXPECT_EQ(tail(rig.veloxEvents(), textsBefore), c.texts);
        EXPECT_EQ(rig.journal(), c.journal);
        // The flag is static, and the skipped video runs right after a case that earned the
        // reward, so its false also depends on the new rig starting without one.
        EXPECT_EQ(AdEngine::startappReward, c.reward);
    }
}

enum class Listener { Interstitial, Rewarded };

// Builds a listener over the rig's sandbox network and sets its two unit ids directly, so
// callbacks can be called by hand with any unit and no ad has to be loaded. The common base type
// lets one test body serve both kinds. The ids must be in place before the first callback, since
// that is what its unit is compared with.
std::shared_ptr<VeloxAds::VeloxListener> makeListener(Listener kind, WaterfallRig& rig, std::string interstitialId,
                                                      std::string rewardedId) {
    std::shared_ptr<VeloxAds::VeloxListener> listener;
    if (kind == Listener::Interstitial) {
        listener = std::make_shared<VeloxAds::IntersitialVelox>(rig.rig.networks.velox());
    } else {
        listener = std::make_shared<VeloxAds::RewardVelox>(rig.rig.networks.velox());
    }
    listener->_interstitialId = std::move(interstitialId);
    listener->_rewardedId = std::move(rewardedId);
    return listener;
}

// Sends all six callbacks with units that match neither id and expects no text, no engine
// callback, no reward and no change to the engine's state.
TEST(VeloxAdapter, CallbacksForAUnitThatIsNeitherOfTheListenersReachNothing) {
    // Near misses that only an exact comparison rejects: another case, a trailing space, the other
    // platform's unit and the empty string, besides the banner's unit.
    const char* units[] = {"Banner_Android", "interstitial_android", "Rewarded_Android ", "Interstitial_iOS", ""};
    for (const Listener kind : {Listener::Interstitial, Listener::Rewarded}) {
        for (const char* unit : units) {
            SCOPED_TRACE(std::string(kind == Listener::Interstitial ? "interstitial" : "rewarded") + " listener, \"" +
                         unit + "\"");
            WaterfallRig rig;
            AdEngine& ads = rig.engine();
            // Set to true so that a callback clearing it would be noticed.
            ads.rewardedAd = true;
            const auto listener = makeListener(kind, rig, "Interstitial_Android", "Rewarded_Android");
            rig.clearJournal();
            const std::size_t textsBefore = rig.veloxEvents().size();
            listener->onAdLoaded(unit);
            listener->onAdFailedToLoad(unit, velox::LoadError::NoFill, "no ad to show");
            listener->onShowFailure(unit, velox::ShowError::NotReady, "no ad of this unit is loaded");
            listener->onShowStart(unit);
            listener->onShowClick(unit);
            // Completed is the state that could earn a reward, so the check on startappReward
            // below is a real one.
            listener->onShowComplete(unit, velox::ShowCompletionState::Completed);
            EXPECT_THAT(tail(rig.veloxEvents(), textsBefore), IsEmpty());
            EXPECT_THAT(rig.journal(), IsEmpty());
            EXPECT_FALSE(AdEngine::startappReward);
            EXPECT_TRUE(ads.rewardedAd);
        }
    }
}

// Both listeners hear both units; a listener whose two ids are the same takes the unit for its own.
TEST(VeloxAdapter, ALoadedAdIsReportedForTheUnitItCameFor) {
    struct Case {
        const char* what;
        Listener listener;
        std::string rewardedId;
        std::string unit;
        const char* report;
    };
    const std::string inter = "Interstitial_Android";
    const std::string video = "Rewarded_Android";
    // The two rows with both ids alike show which id is compared first: the same unit is reported
    // as an interstitial by one listener and as a rewarded ad by the other.
    const Case cases[] = {
        {"the interstitial listener, its own unit", Listener::Interstitial, video, inter, "OnInterAdLoaded"},
        {"the interstitial listener, the rewarded unit", Listener::Interstitial, video, video, "OnAdLoaded"},
        {"the rewarded listener, its own unit", Listener::Rewarded, video, video, "OnAdLoaded"},
        {"the rewarded listener, the interstitial unit", Listener::Rewarded, video, inter, "OnInterAdLoaded"},
        {"the interstitial listener, both ids alike", Listener::Interstitial, inter, inter, "OnInterAdLoaded"},
        {"the rewarded listener, both ids alike", Listener::Rewarded, inter, inter, "OnAdLoaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig rig;
        const auto listener = makeListener(c.listener, rig, inter, c.rewardedId);
        rig.clearJournal();
        const std::size_t textsBefore = rig.veloxEvents().size();
        listener->onAdLoaded(c.unit);
        const Lines texts = tail(rig.veloxEvents(), textsBefore);
        // Calling front() on an empty list is undefined, so the test stops here if no text was
        // sent.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.unit + " :OnVeloxAdsAdLoaded ");
        const Lines journal = rig.journal();
        ASSERT_FALSE(journal.empty());
        // Only the first entry is compared, since the report may lead the engine to further steps
        // that are not the subject here.
        EXPECT_EQ(journal.front(), c.report);
    }
}

// Each listener sends the text for the unit that was clicked, whichever kind it is itself. One rig
// collects all four clicks and its whole list is compared, so the order counts and set-up must
// have sent no text.
TEST(VeloxAdapter, AClickIsSentAsTheClickedUnitsText) {
    WaterfallRig rig;
    for (const Listener kind : {Listener::Interstitial, Listener::Rewarded}) {
        const auto listener = makeListener(kind, rig, "Interstitial_Android", "Rewarded_Android");
        listener->onShowClick("Interstitial_Android");
        listener->onShowClick("Rewarded_Android");
    }
    EXPECT_THAT(rig.veloxEvents(),
                ElementsAre("Interstitial_Android :OnVeloxAdsShowClick ", "Rewarded_Android :OnVeloxAdsShowClick ",
                            "Interstitial_Android :OnVeloxAdsShowClick ", "Rewarded_Android :OnVeloxAdsShowClick "));
    EXPECT_THAT(rig.journal(), IsEmpty());
}

// Checks the game id used at initialisation and then the unit ids of all three formats. An unknown
// system such as "Test OS 1.0" falls to the Android side.
TEST(VeloxAdapter, AnIosDeviceUsesTheIosGameIdAndUnitsAndEveryOtherTheAndroidOnes) {
    struct Case {
        const char* os;
        bool ios;
    };
    const Case cases[] = {
        {"iOS 17.4", true},
        {"iOS", true},
        {"Android OS 14 / API-34 (UP1A.231005.007)", false},
        {"Test OS 1.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        WaterfallRig rig({.banner = "3", .interstitial = "3~1", .rewarded = "3", .facts = {.operatingSystem = c.os}});
        const std::string platform = c.ios ? "iOS" : "Android";
        const AdAccounts accounts;
        bool initialised = false;
        // The raw records are searched because initialisation happened while the rig was being
        // built, and a NetworkCalls created now would skip it.
        for (const AdRecord& call : rig.rig.networks.clock().calls()) {
            if (call.network != kVelox || call.name != "initialize") continue;
            initialised = true;
            EXPECT_EQ(call.id, c.ios ? accounts.veloxIosGameId : accounts.veloxAndroidGameId);
        }
        // Without this the loop would pass unnoticed if Velox had never been initialised.
        EXPECT_TRUE(initialised);
        NetworkCalls calls(rig.rig.networks.clock(), kVelox, NetworkCalls::Ids::Shown);
        rig.ads->fullAd();
        rig.ads->videoAd();
        rig.ads->UnHideAds();
        // No time passes between the three requests, so only loads appear and no show. The id
        // stands before the detail, as in "loadBanner Banner_iOS BOTTOM_CENTER".
        EXPECT_THAT(calls.take(),
                    ElementsAre("load Interstitial_" + platform, "load Rewarded_" + platform,
                                "setBannerAnchor BOTTOM_CENTER", "loadBanner Banner_" + platform + " BOTTOM_CENTER"));
        // The list is exact, so the banner request sends no analytics text.
        EXPECT_THAT(rig.veloxEvents(),
                    ElementsAre("Interstitial_" + platform + " :Load ", "Rewarded_" + platform + " :Load "));
    }
}

}  // namespace
}  // namespace vantoro::testing
