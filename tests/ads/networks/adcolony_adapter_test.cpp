// The AdColony adapter over the sandbox network: what the app sends when it configures the network, how
// each callback reaches the ad engine (once, however many set-ups configured the network), the banner
// views it keeps, and that nothing reaches an engine that is gone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/networks/constants.h"
#include "ads/networks/network_calls.h"
#include "ads/waterfall_rig.h"

namespace vantoro::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr auto kAdColony = AdNetworkKind::AdColony;
constexpr auto kBanner = AdFormat::Banner;
constexpr auto kInter = AdFormat::Interstitial;
constexpr auto kReward = AdFormat::Rewarded;

// For table cases that leave the sandbox as it is. A profile is called in every case, so an empty
// std::function there would throw std::bad_function_call.
const auto none = [](SandboxProfile&) {};

// Orders that name AdColony only for the banner, so the full-screen set-ups leave it alone.
WaterfallSetup bannerOnly(std::string order) {
    // Entry 4 is AdColony in these orders. With it missing from both full-screen orders, only the
    // banner set-up configures the network, which is why a test can expect exactly one configure
    // call.
    return {.banner = std::move(order), .interstitial = "0~1", .rewarded = "0"};
}

// Full-screen requests that the network takes but does not answer within a test.
void neverAnswers(SandboxProfile& profile) {
    for (const auto format : {kInter, kReward}) {
        // Tests that use this fire the network's callbacks by hand. The long delay keeps a
        // simulated answer from arriving as well and adding its own lines to the journal or using
        // up the request.
        formatOf(profile, kAdColony, format).loadDelay = 100;
        formatOf(profile, kAdColony, format).timeout = 200;
    }
}

// The order is interstitial, ad view, currency, joined by commas without spaces. It has to match
// the detail recorded for a configure call character for character, so swapping two zones here
// fails every test that compares against it.
std::string zoneList(const AdAccounts& accounts) {
    return accounts.adcolonyInterstitialZone + "," + accounts.adcolonyAdViewZone + "," + accounts.adcolonyCurrencyZone;
}

// Reads the clock's whole history, not just what follows a certain point, so calls made while the
// rig was being constructed are included. The records are copied, so the result does not change
// when the clock records more.
std::vector<AdRecord> configureCalls(const SandboxClock& clock) {
    std::vector<AdRecord> out;
    for (const AdRecord& call : clock.calls())
        if (call.network == kAdColony && call.name == "configure") out.push_back(call);
    return out;
}

// The frame of the network's first configuration answer; 0 when none has come.
std::uint64_t firstAnswerFrame(const SandboxClock& clock) {
    // The first match in recorded order ends the search, so later answers have no effect. Because
    // 0 stands for no answer, callers must test for it before comparing frames.
    for (const AdRecord& callback : clock.callbacks())
        if (callback.network == kAdColony && callback.name == "onConfigurationCompleted") return callback.frame;
    return 0;
}

// Tells set-ups that ran while the network was still configuring from later retries. With no
// answer yet, every configure counts; otherwise only those in a strictly earlier frame do. Calls
// in frames 1, 1 and 5 with an answer in frame 3 give 2.
std::size_t configuresBeforeTheFirstAnswer(const SandboxClock& clock) {
    const std::uint64_t answered = firstAnswerFrame(clock);
    std::size_t count = 0;
    // The whole || expression is added, as 0 or 1 for each call. The test for 0 comes first
    // because no frame is below 0, so without it a missing answer would give a count of 0.
    for (const AdRecord& call : configureCalls(clock)) count += answered == 0 || call.frame < answered;
    return count;
}

// How many handlers each of the network's fifteen callbacks has, in the network's order.
std::vector<std::size_t> handlerCounts(const adcolony::AdColonySdk& sdk) {
    // The position in this list is the only thing that names a callback in a failed comparison.
    // Index 3 is onOpened and index 7 is onRewardGranted, the two for which the last test expects
    // a different count, so a new callback must be added to both lists at the same place.
    return {sdk.onConfigurationCompleted.size(),
            sdk.onRequestInterstitial.size(),
            sdk.onRequestInterstitialFailedWithZone.size(),
            sdk.onOpened.size(),
            sdk.onClosed.size(),
            sdk.onExpiring.size(),
            sdk.onIAPOpportunity.size(),
            sdk.onRewardGranted.size(),
            sdk.onCustomMessageReceived.size(),
            sdk.onAdViewOpened.size(),
            sdk.onAdViewLoaded.size(),
            sdk.onAdViewFailedToLoad.size(),
            sdk.onAdViewClosed.size(),
            sdk.onAdViewClicked.size(),
            sdk.onLeftApplicationAdView.size()};
}

TEST(AdColonyAdapter, ConfiguresTheNetworkWithTheAppIdTheFixedOptionsAndTheThreeZonesInOrder) {
    WaterfallRig rig(bannerOnly("4"));
    const AdAccounts accounts;
    const auto calls = configureCalls(rig.clock());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, accounts.adcolonyAppId);
    EXPECT_EQ(calls[0].detail, zoneList(accounts));

    // The options are optional, so the ASSERT must stop the test before the dereferences below.
    // The same holds for the metadata further down.
    const auto& options = rig.rig.networks.adcolony().appOptions();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->gdprRequired);
    EXPECT_EQ(options->consentString, "1");
    EXPECT_EQ(options->userId, "foo");
    EXPECT_EQ(options->adOrientation, adcolony::AdOrientation::All);
    EXPECT_THAT(options->options, ElementsAre(Pair("test_key", "Happy Fun Time!")));
    ASSERT_TRUE(options->metadata);
    // ElementsAre compares by position, so this fixes the order of the pairs as well as their
    // values. The keys are not in alphabetical order, so a sorted container would fail here.
    EXPECT_THAT(
        options->metadata->values,
        ElementsAre(Pair("age", "35"), Pair("gender", "Male"), Pair("interests", "gaming,hiking"),
                    Pair("latitude", "47.6469425"), Pair("longitude", "-122.2004281"), Pair("zip_code", "98033"),
                    Pair("household_income", "75000"), Pair("marital_status", "Single"), Pair("education", "Bachelors"),
                    Pair("test_key_02", "Happy Meta Time?")));
}

TEST(AdColonyAdapter, TakesTheAppIdAndTheZonesFromTheAppsAccounts) {
    WaterfallSetup setup{.banner = "4", .interstitial = "4~1", .rewarded = "4"};
    // Values that differ from the defaults in AdAccounts, and that differ from each other in their
    // last letter. An adapter that fell back to a default or mixed up two zones would show a wrong
    // id below.
    setup.accounts.adcolonyAppId = "app0123456789abcdef01";
    setup.accounts.adcolonyInterstitialZone = "vz00000000000000000a";
    setup.accounts.adcolonyAdViewZone = "vz00000000000000000b";
    setup.accounts.adcolonyCurrencyZone = "vz00000000000000000c";
    WaterfallRig rig(setup);
    const auto calls = configureCalls(rig.rig.networks.clock());
    // All three orders name AdColony, so more than one configure call is possible here. Only the
    // first is compared, and the ASSERT keeps the index valid.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].id, setup.accounts.adcolonyAppId);
    EXPECT_EQ(calls[0].detail, zoneList(setup.accounts));
    ASSERT_TRUE(AdEngine::is_ADC_Configured);

    // Created after the set-up, so the configure calls are not part of what take() returns. With
    // Ids::Shown each line also carries the id, which is how the zones become visible; elsewhere
    // the same request reads just "requestAdView BOTTOM".
    NetworkCalls log(rig.rig.networks.clock(), kAdColony, NetworkCalls::Ids::Shown);
    rig.ads->fullAd();
    rig.ads->UnHideAds();
    rig.seconds(1);
    // The received interstitial is known by its zone, so it is shown.
    EXPECT_THAT(log.take(), ElementsAre("requestInterstitial vz00000000000000000a",
                                        "requestAdView vz00000000000000000b BOTTOM", "show vz00000000000000000a"));
    EXPECT_EQ(rig.ads->arrayList.size(), 1u);
}

TEST(AdColonyAdapter, OnlyAConfigurationWithZonesCountsAndOnlyTheFirstRequestsTheWantedBanner) {
    const adcolony::Zone zone{.id = AdAccounts{}.adcolonyAdViewZone};
    struct Case {
        const char* what;
        // Each inner list is one configuration answer, delivered in order. The third case has two:
        // the empty list must leave the flag false and the banner unrequested, then the list with
        // a zone sets the flag and sends the request.
        std::vector<std::vector<adcolony::Zone>> answers;
        bool configured;
        Lines calls;
    };
    const Case cases[] = {
        {"an empty zone list", {{}}, false, {}},
        {"one zone", {{zone}}, true, {"requestAdView BOTTOM"}},
        {"an empty list, then one with a zone", {{}, {zone}}, true, {"requestAdView BOTTOM"}},
        {"a second answer with zones", {{zone}, {zone}}, true, {"requestAdView BOTTOM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup = bannerOnly("4");
        // Holds back the sandbox's own answer, so the only answers the engine hears are those the
        // loop below delivers by hand.
        initOf(setup.sandbox, kAdColony).delay = 100;
        WaterfallRig rig(setup);
        NetworkCalls calls(rig.clock(), kAdColony);
        // Makes a banner wanted while the network is not configured. Without this the answers
        // would have no banner to request, and the expected requestAdView lines could not appear.
        rig.engine().UnHideAds();
        ASSERT_THAT(calls.take(), IsEmpty()) << "nothing is asked of a network still configuring";
        for (const auto& zones : c.answers) rig.rig.networks.adcolony().onConfigurationCompleted(zones);
        EXPECT_EQ(AdEngine::is_ADC_Configured, c.configured);
        EXPECT_EQ(calls.take(), c.calls);
    }
}

TEST(AdColonyAdapter, AFailedConfigurationLeavesTheNetworkUnconfiguredAndTheNextSetUpConfiguresAgain) {
    // The interstitial order is the one that starts with AdColony, so it accounts for the single
    // configure call during set-up. The banner order starts with Velox and reaches AdColony only
    // when Velox fails, which gives the second attempt.
    WaterfallSetup setup{.banner = "3#4", .interstitial = "4~1", .rewarded = "0"};
    initOf(setup.sandbox, kAdColony).fail = true;
    formatOf(setup.sandbox, AdNetworkKind::Velox, kBanner).fill = 0;
    WaterfallRig rig(setup);
    ASSERT_EQ(configureCalls(rig.clock()).size(), 1u);
    EXPECT_FALSE(AdEngine::is_ADC_Configured);

    NetworkCalls calls(rig.clock(), kAdColony);
    // Asks for an interstitial while the flag is false. The expected calls below hold no
    // requestInterstitial, so this must not reach the network.
    rig.engine().fullAd();
    rig.engine().UnHideAds();  // Velox has no banner, so the banner order steps on to AdColony
    rig.seconds(1);
    EXPECT_EQ(rig.engine().bannerId, 4);
    // One line proves two things: stepping on to AdColony configures it again with the same zones,
    // and no banner is requested, because this second configuration fails too.
    EXPECT_THAT(calls.take(), ElementsAre("configure " + zoneList(AdAccounts{})));
    EXPECT_FALSE(AdEngine::is_ADC_Configured);
    rig.engine().UnHideAds();
    rig.seconds(1);
    EXPECT_THAT(calls.take(), IsEmpty()) << "an unconfigured network is asked for nothing";
}

TEST(AdColonyAdapter, TheConfigurationAnswerRequestsABottomBannerAtOnceOnlyWhileOneIsWanted) {
    enum class Before { Nothing, Bottom, Top, BottomThenHidden };
    struct Case {
        const char* what;
        Before before;
        Lines calls;
    };
    const Case cases[] = {
        {"no banner wanted: only the flag is set", Before::Nothing, {}},
        {"a bottom banner wanted", Before::Bottom, {"requestAdView BOTTOM"}},
        {"a top banner wanted: asked for again at the bottom", Before::Top, {"requestAdView BOTTOM"}},
        {"wanted, then hidden", Before::BottomThenHidden, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup = bannerOnly("4");
        // The delay must outlast the rig's construction, so that the switch below acts before the
        // answer, yet end within the 1.5 seconds that follow. The two ASSERTs on the flag check
        // both ends.
        initOf(setup.sandbox, kAdColony).delay = 2;
        WaterfallRig rig(setup);
        // The flag is static and the previous case left it true, so this also checks that a new
        // rig starts with an unconfigured network.
        ASSERT_FALSE(AdEngine::is_ADC_Configured);
        NetworkCalls calls(rig.clock(), kAdColony);
        switch (c.before) {
            case Before::Nothing: break;
            case Before::Bottom: rig.engine().UnHideAds(); break;
            // The position asked for is not carried over to the answer. A top banner wanted here
            // is still requested at BOTTOM once the network is configured.
            case Before::Top: rig.engine().UnHideAds(true); break;
            case Before::BottomThenHidden:
                rig.engine().UnHideAds();
                rig.engine().HideAds();
                break;
        }
        ASSERT_THAT(calls.take(), IsEmpty());
        rig.seconds(1.5);
        ASSERT_TRUE(AdEngine::is_ADC_Configured);
        EXPECT_EQ(calls.take(), c.calls);
        // Goes through the clock's full history, since NetworkCalls lines carry no frame. In the
        // cases without a wanted banner there is no requestAdView, so the loop checks nothing.
        for (const AdRecord& call : rig.clock().calls()) {
            if (call.name != "requestAdView") continue;
            EXPECT_EQ(call.frame, firstAnswerFrame(rig.clock())) << "asked for in the answer's own frame";
        }
    }
}

enum class Ask { Interstitial, Rewarded, Banner };

// Banner, interstitial and rewarded set-ups all configure AdColony before its first answer.
TEST(AdColonyAdapter, EachCallbackIsHandledOnceWhenEverySetUpConfiguredTheNetwork) {
    struct Case {
        const char* what;
        Ask ask;
        // Applied to the sandbox before the rig is built, because the network's fill is part of
        // the set-up the rig starts from.
        std::function<void(SandboxProfile&)> profile;
        std::size_t views;
        std::int32_t bannerIndex;
        Lines journal;
    };
    // A fill of 0 makes the request fail, which turns the same Ask into a test of the failure
    // callback instead of the received one.
    const auto noInterstitial = [](SandboxProfile& p) { formatOf(p, kAdColony, kInter).fill = 0; };
    const auto noBanner = [](SandboxProfile& p) { formatOf(p, kAdColony, kBanner).fill = 0; };
    const Case cases[] = {
        {"a received interstitial is shown once", Ask::Interstitial, none, 0, 0,
         Lines{"OnInterLoadingAd", "adcolony requestInterstitial interstitial", "OnInterAdLoaded",
               "adcolony show interstitial"}},
        {"a received rewarded ad is shown once", Ask::Rewarded, none, 0, 0,
         Lines{"OnLoadingAd", "adcolony requestInterstitial rewarded", "OnAdLoaded", "adcolony show rewarded"}},
        {"a failed interstitial request ends the run once", Ask::Interstitial, noInterstitial, 0, 0,
         Lines{"OnInterLoadingAd", "adcolony requestInterstitial interstitial", "OnInterAdLoaded"}},
        {"a loaded view is listed once", Ask::Banner, none, 1, 0, {}},
        {"a failed view steps the banner order once", Ask::Banner, noBanner, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The banner order needs a third entry. One failure moves the index from 0 to 1, and a
        // failure handled twice would have somewhere further to go, so the mistake would show in
        // the index.
        WaterfallSetup setup{.banner = "4#6#3", .interstitial = "4~1", .rewarded = "4"};
        c.profile(setup.sandbox);
        WaterfallRig rig(setup);
        // The precondition of the whole test: one configure for each of the three orders, all
        // before any answer. If handlers were added per configure, each callback would now run
        // three times, giving three shows or three listed views.
        ASSERT_EQ(configuresBeforeTheFirstAnswer(rig.clock()), 3u);
        ASSERT_TRUE(AdEngine::is_ADC_Configured);
        rig.clearJournal();
        switch (c.ask) {
            case Ask::Interstitial: rig.engine().fullAd(); break;
            case Ask::Rewarded: rig.engine().videoAd(); break;
            case Ask::Banner: rig.engine().UnHideAds(); break;
        }
        rig.seconds(1);
        // A run that finds no ad also ends with OnInterAdLoaded, as the third case shows. What
        // tells it from a successful run is the absent show line.
        EXPECT_EQ(rig.journal(), c.journal);
        EXPECT_EQ(rig.engine().arrayList.size(), c.views);
        EXPECT_EQ(rig.engine().bannerPriorityIndex, c.bannerIndex);
    }
}

TEST(AdColonyAdapter, EveryBannerRequestAddsAViewAndHidingDestroysThemAll) {
    struct Case {
        const char* what;
        // One UnHideAds call per entry, with the entry as its argument: true asks for the top,
        // false for the bottom.
        std::vector<bool> tops;
        std::vector<adcolony::AdPosition> positions;
    };
    using enum adcolony::AdPosition;
    const Case cases[] = {
        {"one view", {false}, {Bottom}},
        {"two requests without a hide between", {false, false}, {Bottom, Bottom}},
        {"three views, top and bottom", {true, false, true}, {Top, Bottom, Top}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig rig(bannerOnly("4"));
        AdEngine& ads = rig.engine();
        for (const bool top : c.tops) {
            ads.UnHideAds(top);
            rig.seconds(0.1);
        }
        // Views enter arrayList when they have loaded, so the last request needs this time before
        // the list is read.
        rig.seconds(1);
        // A copy, because HideAds empties the engine's list. The shared pointers keep the views
        // alive, so their destroyed state can still be read afterwards.
        const std::vector<adcolony::ViewPtr> views = ads.arrayList;
        std::vector<adcolony::AdPosition> positions;
        for (const auto& view : views) {
            positions.push_back(SandboxAdColony::made(*view).position());
            EXPECT_TRUE(SandboxAdColony::made(*view).visible()) << "a later request leaves the earlier views up";
        }
        // The list keeps request order: tops of true, false, true must give Top, Bottom, Top.
        EXPECT_EQ(positions, c.positions);
        ASSERT_FALSE(views.empty());
        EXPECT_EQ(ads.ADC_adView, views.back());

        NetworkCalls calls(rig.clock(), kAdColony);
        ads.HideAds();
        EXPECT_THAT(ads.arrayList, IsEmpty());
        for (const auto& view : views) EXPECT_TRUE(SandboxAdColony::made(*view).destroyed());
        // One destroy per listed view, so three views need three lines. Destroying only
        // ADC_adView, the last one, would leave the others on screen.
        EXPECT_EQ(calls.take(), Lines(views.size(), "destroy"));
        EXPECT_EQ(ads.ADC_adView, views.back()) << "the last loaded view stays named";
        EXPECT_THAT(rig.rig.networks.adcolony().visibleBanners(), IsEmpty());
    }
}

TEST(AdColonyAdapter, OnlyTheFirstFailureOfARequestIsReportedAndOnlyForItsOwnZone) {
    enum class Zone { Interstitial, Rewarded, Banner };
    struct Step {
        bool request;  // a new interstitial request, else a failure for `zone`
        Zone zone;
    };
    // The three failures and the new request are named here so that each row below reads as a
    // sequence of events. The zone of a request step is ignored.
    const Step inter{false, Zone::Interstitial};
    const Step reward{false, Zone::Rewarded};
    const Step banner{false, Zone::Banner};
    const Step request{true, Zone::Interstitial};
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Lines journal;
    };
    const Case cases[] = {
        {"the interstitial zone, then the rewarded zone", {inter, reward}, {"audience loadAd interstitial"}},
        {"the rewarded zone, then the interstitial zone", {reward, inter}, {"audience loadAd rewarded"}},
        {"the interstitial zone twice", {inter, inter}, {"audience loadAd interstitial"}},
        {"another zone, then the interstitial zone", {banner, inter}, {}},
        {"a new request reports again",
         {inter, request, inter},
         {"audience loadAd interstitial", "OnInterLoadingAd", "adcolony requestInterstitial interstitial",
          "audience loadAd interstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Audience Network follows AdColony in both full-screen orders, so a reported failure
        // shows in the journal as its loadAd, with the format telling which run moved on.
        WaterfallSetup setup{.banner = "3", .interstitial = "4#6~1", .rewarded = "4#6"};
        neverAnswers(setup.sandbox);
        WaterfallRig rig(setup);
        // One request allows one report, whichever zone fails first. A failure for the banner zone
        // uses it up without moving any run on, so the interstitial failure after it leaves no
        // line. Only another fullAd makes a report possible again.
        rig.engine().fullAd();
        rig.clearJournal();
        auto& sdk = rig.rig.networks.adcolony();
        for (const Step& step : c.steps) {
            if (step.request) {
                rig.engine().fullAd();
                continue;
            }
            switch (step.zone) {
                case Zone::Interstitial: sdk.onRequestInterstitialFailedWithZone(Constants::InterstitialZoneID); break;
                case Zone::Rewarded: sdk.onRequestInterstitialFailedWithZone(Constants::CurrencyZoneID); break;
                case Zone::Banner: sdk.onRequestInterstitialFailedWithZone(Constants::AdViewZoneID); break;
            }
        }
        EXPECT_EQ(rig.journal(), c.journal);
    }
}

TEST(AdColonyAdapter, AReceivedAdIsKnownByItsZoneAndAnyOtherZoneIsIgnored) {
    struct Case {
        const char* what;
        std::string zone;
        Lines journal;
    };
    const AdAccounts accounts;
    const Case cases[] = {
        {"the rewarded zone", accounts.adcolonyCurrencyZone, {"OnAdLoaded", "adcolony show rewarded"}},
        {"the interstitial zone", accounts.adcolonyInterstitialZone, {"OnInterAdLoaded", "adcolony show interstitial"}},
        {"the banner zone", accounts.adcolonyAdViewZone, {}},
        {"a zone of no account", "vz000000000000000000", {}},
        {"no zone", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup{.interstitial = "4~1", .rewarded = "4"};
        neverAnswers(setup.sandbox);
        WaterfallRig rig(setup);
        AdEngine& ads = rig.engine();
        // Both formats are requested before the ad arrives, so the zone is the only thing that can
        // decide between showing it as an interstitial or as a rewarded ad.
        ads.fullAd();
        ads.videoAd();
        rig.clearJournal();
        auto& sdk = rig.rig.networks.adcolony();
        sdk.onRequestInterstitial(std::make_shared<SandboxAdColony::Ad>(sdk, c.zone));
        EXPECT_EQ(rig.journal(), c.journal);
        // Holds for both kinds of case: a recognised ad is released once it is shown, and an ad
        // from another zone is not kept in the first place.
        EXPECT_FALSE(ads.Ad) << "nothing is left held";
        EXPECT_FALSE(ads.Ad_interstitial) << "nothing is left held";
        EXPECT_FALSE(ads.adcolonyvideoad);
    }
}

TEST(AdColonyAdapter, AGrantedRewardCountsOnlyAfterARewardedRequestAndWhileTheRequestEarnsOne) {
    struct Case {
        const char* what;
        bool requested;
        bool rewardedAd;
        bool otherZoneWithoutSuccess;
        bool credited;
    };
    const Case cases[] = {
        {"before the first rewarded request", false, true, false, false},
        {"after a request, while rewardedAd is false", true, false, false, false},
        {"after a request, while rewardedAd is true", true, true, false, true},
        {"whatever the zone and the success flag say", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup{.banner = "4", .interstitial = "4~1", .rewarded = "4"};
        neverAnswers(setup.sandbox);
        WaterfallRig rig(setup);
        AdEngine& ads = rig.engine();
        if (c.requested) ads.videoAd();
        // Set after the request, so the value the grant meets is the case's own and not one the
        // request left behind.
        ads.rewardedAd = c.rewardedAd;
        const std::string& zone = c.otherZoneWithoutSuccess ? Constants::InterstitialZoneID : Constants::CurrencyZoneID;
        rig.rig.networks.adcolony().onRewardGranted(zone, !c.otherZoneWithoutSuccess, "coins", 1);
        EXPECT_EQ(AdEngine::startappReward, c.credited);
        // Crediting uses up the flag, so a second grant for the same request would earn nothing.
        // Where nothing is credited the flag keeps its value: in the first case it is still true.
        EXPECT_EQ(ads.rewardedAd, c.rewardedAd && !c.credited);
    }
}

TEST(AdColonyAdapter, ShowingWithNothingHeldForThatFormatDoesNothing) {
    enum class Op { Fullad_adc, PlayAd };
    struct Case {
        const char* what;
        Op op;
        bool holdInterstitial;
        bool holdRewarded;
        Lines calls;
    };
    const AdAccounts accounts;
    const Case cases[] = {
        {"Fullad_adc with nothing held", Op::Fullad_adc, false, false, {}},
        {"PlayAd with nothing held", Op::PlayAd, false, false, {}},
        {"Fullad_adc with only a rewarded ad held", Op::Fullad_adc, false, true, {}},
        {"PlayAd with only an interstitial held", Op::PlayAd, true, false, {}},
        {"Fullad_adc with an interstitial held", Op::Fullad_adc, true, false,
         Lines{"show " + accounts.adcolonyInterstitialZone}},
        {"PlayAd with a rewarded ad held", Op::PlayAd, false, true, {"show " + accounts.adcolonyCurrencyZone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig rig;
        AdEngine& ads = rig.engine();
        auto& sdk = rig.rig.networks.adcolony();
        // The ads are put straight into the engine's fields, with no request before them, so each
        // show method is tested on what is held alone.
        if (c.holdInterstitial)
            ads.Ad_interstitial = std::make_shared<SandboxAdColony::Ad>(sdk, Constants::InterstitialZoneID);
        if (c.holdRewarded) ads.Ad = std::make_shared<SandboxAdColony::Ad>(sdk, Constants::CurrencyZoneID);
        // Starts as true so that a change can be seen: only a PlayAd that really shows an ad may
        // clear it.
        ads.adcolonyvideoad = true;
        NetworkCalls calls(rig.clock(), kAdColony, NetworkCalls::Ids::Shown);
        if (c.op == Op::Fullad_adc) {
            ads.Fullad_adc();
        } else {
            ads.PlayAd();
        }
        const bool shown = !c.calls.empty();
        EXPECT_EQ(calls.take(), c.calls);
        EXPECT_EQ(rig.clock().screenAd().has_value(), shown);
        // A show releases only the ad of its own format. For PlayAd with just an interstitial
        // held, shown is false, so Ad_interstitial stays set, Ad stays empty and adcolonyvideoad
        // stays true.
        EXPECT_EQ(static_cast<bool>(ads.Ad_interstitial), c.holdInterstitial && !(shown && c.op == Op::Fullad_adc));
        EXPECT_EQ(static_cast<bool>(ads.Ad), c.holdRewarded && !(shown && c.op == Op::PlayAd));
        EXPECT_EQ(ads.adcolonyvideoad, !(shown && c.op == Op::PlayAd));
    }
}

TEST(AdColonyAdapter, AnEngineHoldsOneSetOfHandlersAndTakesThemAlongWhenItGoes) {
    WaterfallSetup setup{.banner = "4", .interstitial = "4~1", .rewarded = "4"};
    WaterfallRig rig(setup);
    ASSERT_EQ(configuresBeforeTheFirstAnswer(rig.clock()), 3u);
    auto& sdk = rig.rig.networks.adcolony();
    rig.engine().videoAd();
    // The second request is there to catch handlers added on every request. If they were, the
    // counts for onOpened and onRewardGranted would be 3 instead of 2.
    rig.engine().videoAd();
    // The reward handler and its ad-opened companion join at the first rewarded request.
    EXPECT_EQ(handlerCounts(sdk), (std::vector<std::size_t>{1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1}));

    // Leaves an interstitial and a banner request open and a reward due, so a handler that
    // outlived the engine would have something to act on.
    rig.engine().fullAd();
    rig.engine().UnHideAds();
    rig.engine().rewardedAd = true;
    rig.rig.engine.destroyImmediate(*rig.rig.engine.find("tessera_engine"));
    // The counts are read one frame after the engine's object is destroyed.
    rig.rig.step();
    EXPECT_THAT(handlerCounts(sdk), Each(0u));

    rig.seconds(1);  // the answers still due arrive with nobody to hear them
    const auto ad = std::make_shared<SandboxAdColony::Ad>(sdk, Constants::CurrencyZoneID);
    const auto view = std::make_shared<SandboxAdColony::View>(Constants::AdViewZoneID, adcolony::kBannerSize,
                                                              adcolony::AdPosition::Bottom);
    // Calls the network's callbacks directly, including ones that would otherwise add a view, show
    // an ad or credit a reward. Each must run through an empty handler list.
    sdk.onConfigurationCompleted({adcolony::Zone{.id = Constants::AdViewZoneID}});
    sdk.onRequestInterstitial(ad);
    sdk.onRequestInterstitialFailedWithZone(Constants::CurrencyZoneID);
    sdk.onRewardGranted(Constants::CurrencyZoneID, true, "coins", 1);
    sdk.onAdViewLoaded(view);
    sdk.onAdViewFailedToLoad(view);
    // The field is static, so it can be read with the engine gone. rewardedAd was true, so a
    // reward handler left behind would have set it.
    EXPECT_FALSE(AdEngine::startappReward);
}

}  // namespace
}  // namespace vantoro::testing
