// The Audience Network adapter over the sandbox network: one banner view at a time, shown where its own
// load asked; the interstitial's and the rewarded video's flags and reports; and the reward, which only a
// close before the video's screen goes away earns.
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

constexpr auto kAudience = AdNetworkKind::Audience;
constexpr auto kBanner = AdFormat::Banner;
constexpr auto kInter = AdFormat::Interstitial;
constexpr auto kReward = AdFormat::Rewarded;

// The full-screen orders leave out entry 6, the Audience Network, so the calls a test sees on that
// network come from banners alone.
WaterfallSetup bannerOnly(std::string order) {
    return {.banner = std::move(order), .interstitial = "0~1", .rewarded = "0"};
}

// Lists every banner on screen rather than the engine's current one. A view that was replaced but
// not taken down would appear as a second entry.
Lines visibleBanners(WaterfallRig& rig) {
    Lines out;
    for (const auto& b : rig.rig.networks.audience().visibleBanners()) out.emplace_back(audience::name(b.position));
    return out;
}

// The engine's Audience Network load and close flags as they stood whenever it heard of a loaded ad.
class FlagsAtLoad {
public:
    // The events are static and hold this object's address together with the method, so the
    // subscription would outlast the object if the destructor did not end it. In the tests it is
    // declared after the rig, so it is destroyed first and ads_ stays valid throughout.
    explicit FlagsAtLoad(AdEngine& ads) : ads_(ads) {
        AdEngine::OnInterAdLoaded.subscribe({*this, &FlagsAtLoad::interstitial});
        AdEngine::OnAdLoaded.subscribe({*this, &FlagsAtLoad::rewarded});
    }
    ~FlagsAtLoad() {
        AdEngine::OnInterAdLoaded.unsubscribe({*this, &FlagsAtLoad::interstitial});
        AdEngine::OnAdLoaded.unsubscribe({*this, &FlagsAtLoad::rewarded});
    }
    // The subscriptions belong to one address. A copy would not be subscribed, so its record would
    // stop growing.
    FlagsAtLoad(const FlagsAtLoad&) = delete;
    FlagsAtLoad& operator=(const FlagsAtLoad&) = delete;

    // "loaded closed", e.g. "true false".
    Lines seen;

private:
    static std::string text(bool loaded, bool closed) {
        return std::string(loaded ? "true" : "false") + (closed ? " true" : " false");
    }
    // The flags must be read inside the event. The engine shows the ad right afterwards and the
    // show clears isLoaded, so a test that looked later would find false.
    void interstitial() { seen.push_back(text(ads_.isLoaded, ads_.didClose)); }
    void rewarded() { seen.push_back(text(ads_.isLoadedvideo, ads_.didClosevideo)); }

    AdEngine& ads_;
};

TEST(AudienceNetworkAdapter, EachBannerLoadDisposesTheViewBeforeAndShowsWhereItsOwnLoadAsked) {
    using enum audience::AdPosition;
    struct Case {
        const char* what;
        AdViewPosition first;
        // 0.1 seconds is too short for the first view to load, so the second call replaces a view
        // still loading. One second lets it load and appear first.
        double wait;  // between the two loads
        AdViewPosition second;
    };
    const Case cases[] = {
        {"top, then bottom before the top view has loaded", Top, 0.1, Bottom},
        {"top on screen, then bottom", Top, 1, Bottom},
        {"bottom on screen, then top", Bottom, 1, Top},
        {"bottom on screen, then bottom again", Bottom, 1, Bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig rig(bannerOnly("6"));
        AdEngine& ads = rig.engine();
        ads.LoadBanner(c.first);
        EXPECT_EQ(ads.currentScreenOrientation, ScreenOrientation::Unknown) << "recorded when the view has loaded";
        rig.seconds(c.wait);
        // Keeps the first view alive after the engine has replaced it, so that its disposal can be
        // checked.
        const auto old = ads.adView;
        NetworkCalls calls(rig.clock(), kAudience);
        ads.LoadBanner(c.second);
        // The old view is disposed before the new one is created, which is what keeps the number
        // of views at one. The new view is registered before loadAd, so its callbacks have a
        // target by the time the load answers.
        EXPECT_THAT(calls.take(), ElementsAre("dispose", "create", "register tessera_engine", "loadAd"));
        EXPECT_TRUE(SandboxAudience::disposed(*old));
        EXPECT_NE(ads.adView, old);
        EXPECT_EQ(ads.currentAdViewPosition, c.second);
        rig.seconds(1);
        EXPECT_THAT(visibleBanners(rig), ElementsAre(audience::name(c.second)));
        // Checked a second time after loading, so an answer that put back the first load's
        // position would be noticed.
        EXPECT_EQ(ads.currentAdViewPosition, c.second);
        EXPECT_EQ(ads.currentScreenOrientation, ScreenOrientation::LandscapeLeft) << "the screen is 800 by 480";
    }
}

TEST(AudienceNetworkAdapter, AFailedBannerIsDroppedAndTheBannerOrderStepsOnWithoutANewRequest) {
    struct Case {
        std::string order;
        // Where the order stands after the failure. In "6#4" it moves from index 0 to 1, which is
        // entry 4; "6" has nowhere to go and stays at index 0 with id 6.
        std::int32_t index;
        std::int32_t id;
        Lines calls;  // on the other networks, after the failure
    };
    const Case cases[] = {
        // AdColony's configuration answer finds a banner wanted and asks for it.
        {"6#4", 1, 4, {"adcolony configure", "adcolony requestAdView"}},
        {"6#3", 1, 3, {"velox initialize"}},
        {"6", 0, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        WaterfallSetup setup = bannerOnly(c.order);
        formatOf(setup.sandbox, kAudience, kBanner).fill = 0;
        WaterfallRig rig(setup);
        AdEngine& ads = rig.engine();
        ads.UnHideAds();
        // The engine lets go of this view when it fails, so the test holds its own pointer to tell
        // dropped from disposed.
        const auto failed = ads.adView;
        ASSERT_TRUE(failed);
        NetworkCalls audience(rig.clock(), kAudience);
        // Marks the place in the history just before the answer can arrive. The loop below starts
        // there, so calls made during set-up and by UnHideAds are left out.
        const std::size_t callsBefore = rig.clock().calls().size();
        rig.seconds(1);
        EXPECT_FALSE(ads.adView);
        EXPECT_FALSE(SandboxAudience::disposed(*failed)) << "the failed view is dropped, not disposed";
        EXPECT_EQ(ads.bannerPriorityIndex, c.index);
        EXPECT_EQ(ads.bannerId, c.id);
        EXPECT_THAT(audience.take(), IsEmpty()) << "no new banner is asked for";
        Lines others;
        const auto& calls = rig.clock().calls();
        for (std::size_t i = callsBefore; i < calls.size(); ++i)
            if (calls[i].network != kAudience)
                others.push_back(std::string(networkName(calls[i].network)) + " " + calls[i].name);
        EXPECT_EQ(others, c.calls);
    }
}

TEST(AudienceNetworkAdapter, TheInterstitialFlagsFollowLoadShowAndCloseAndTheCloseDisposesTheAd) {
    WaterfallRig rig({.interstitial = "6~1"});
    AdEngine& ads = rig.engine();
    FlagsAtLoad flags(ads);
    rig.clearJournal();
    ads.fullAd();
    rig.seconds(1);
    EXPECT_THAT(rig.journal(), ElementsAre("OnInterLoadingAd", "audience loadAd interstitial", "OnInterAdLoaded",
                                           "audience show interstitial"));
    EXPECT_FALSE(ads.isLoaded) << "cleared by the show";
    // Held across the close, since the second fullAd puts another ad in the engine's field.
    const auto first = ads.interstitialAd;
    rig.watchToTheEnd();
    EXPECT_TRUE(ads.didClose);
    EXPECT_TRUE(SandboxAudience::disposed(*first));

    ads.fullAd();
    rig.seconds(1);
    EXPECT_NE(ads.interstitialAd, first);
    rig.watchToTheEnd();
    // The first close left didClose true, so the second entry would read "true true" if loading
    // did not reset it.
    EXPECT_THAT(flags.seen, ElementsAre("true false", "true false")) << "a load clears the last close";
}

TEST(AudienceNetworkAdapter, AFailedInterstitialHandsTheRunToTheNextNetwork) {
    WaterfallSetup setup{.interstitial = "6#3~1"};
    // The Audience Network fails and Velox, next in the order, takes over. Both belong to one run,
    // so OnInterLoadingAd and OnInterAdLoaded each appear once. The two seconds cover the failed
    // load and the one after it.
    formatOf(setup.sandbox, kAudience, kInter).fill = 0;
    WaterfallRig rig(setup);
    rig.clearJournal();
    rig.engine().fullAd();
    rig.seconds(2);
    EXPECT_THAT(rig.journal(), ElementsAre("OnInterLoadingAd", "audience loadAd interstitial",
                                           "velox load interstitial", "OnInterAdLoaded", "velox show interstitial"));
    EXPECT_FALSE(rig.engine().isLoaded);
}

enum class Ending { Closed, ScreenGoneWithoutAClose };

TEST(AudienceNetworkAdapter, EachRewardedVideoEarnsItsRewardByItsOwnClose) {
    struct Case {
        const char* what;
        std::vector<Ending> videos;
        // One entry per video, at the same index as in videos. The mixed cases matter most: a
        // close remembered from the first video would wrongly earn a reward for the second, where
        // {true, false} is expected.
        std::vector<bool> rewards;  // startappReward after each video, collected in between
    };
    using enum Ending;
    const Case cases[] = {
        {"closed, then its screen destroyed", {Closed}, {true}},
        {"its screen destroyed without a close", {ScreenGoneWithoutAClose}, {false}},
        {"a video without a close after a closed one", {Closed, ScreenGoneWithoutAClose}, {true, false}},
        {"a closed video after one without a close", {ScreenGoneWithoutAClose, Closed}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig rig({.rewarded = "6"});
        AdEngine& ads = rig.engine();
        FlagsAtLoad flags(ads);
        for (std::size_t i = 0; i < c.videos.size(); ++i) {
            SCOPED_TRACE(i);
            ads.videoAd();
            rig.seconds(1);
            if (c.videos[i] == Closed) {
                // Watching to the end brings the close and then the end of the screen. Skipping
                // takes the screen away with no close, so didClosevideo stays false and nothing is
                // earned.
                rig.watchToTheEnd();
            } else {
                rig.skip();
            }
            EXPECT_EQ(AdEngine::startappReward, c.rewards[i]);
            EXPECT_FALSE(ads.rewardedAd) << "the request is over either way";
            EXPECT_EQ(ads.didClosevideo, c.videos[i] == Closed);
            // startappReward is static and stays true until someone collects it. Without this
            // reset the second video's result would be hidden by the first one's.
            AdEngine::startappReward = false;
        }
        EXPECT_EQ(flags.seen, Lines(c.videos.size(), "true false"));
    }
}

TEST(AudienceNetworkAdapter, AClosedVideoCreditsItsRewardOnce) {
    WaterfallRig rig({.rewarded = "6"});
    AdEngine& ads = rig.engine();
    ads.videoAd();
    rig.seconds(1);
    const auto video = ads.rewardedVideoAd;
    rig.watchToTheEnd();
    ASSERT_TRUE(AdEngine::startappReward);
    EXPECT_TRUE(SandboxAudience::disposed(*video)) << "the close disposes the video";
    AdEngine::startappReward = false;  // collected
    // Reports the end of the screen once more, after the reward was collected. The pointer taken
    // before the close is needed, and a credit that depended only on didClosevideo would be given
    // again here.
    video->onScreenDestroyed();
    rig.seconds(1);
    EXPECT_FALSE(AdEngine::startappReward);
}

TEST(AudienceNetworkAdapter, AFailingRewardedShowIsCaughtAndNoted) {
    enum class Video { None, NeverLoaded, Loaded };
    struct Case {
        const char* what;
        Video video;
        bool exception;
    };
    const Case cases[] = {
        {"no rewarded video object", Video::None, true},
        {"an object whose ad failed to load", Video::NeverLoaded, true},
        {"a loaded video", Video::Loaded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallSetup setup{.rewarded = "6"};
        if (c.video == Video::NeverLoaded) formatOf(setup.sandbox, kAudience, kReward).fill = 0;
        WaterfallRig rig(setup);
        AdEngine& ads = rig.engine();
        // Starts as the opposite of the expected value, so the check passes only if the show
        // itself writes the flag, to true on failure and to false on success.
        ads.inException = !c.exception;
        ads.isLoadedvideo = true;
        if (c.video != Video::None) {
            // Skipped for Video::None, so the engine has no video object at all. For NeverLoaded
            // the object is created but its load fails, which is a different way for the show to
            // go wrong.
            ads.LoadRewardedVideo();
            rig.seconds(1);  // a loaded video is shown by the engine on its own
        }
        if (c.video == Video::Loaded) {
            EXPECT_TRUE(rig.clock().screenAd());
        } else {
            // The exception has to be caught within ShowRewardedVideo; inException is the only
            // trace of it. isLoadedvideo, set to true above, must be cleared on this path as well.
            EXPECT_NO_THROW(ads.ShowRewardedVideo());
        }
        EXPECT_EQ(ads.inException, c.exception);
        EXPECT_FALSE(ads.isLoadedvideo);
    }
}

TEST(AudienceNetworkAdapter, TakesItsPlacementsFromTheAppsAccounts) {
    WaterfallSetup setup{.banner = "6", .interstitial = "6~1", .rewarded = "6"};
    setup.accounts.audienceBannerPlacement = "1000000000000001_2000000000000001";
    setup.accounts.audienceInterstitialPlacement = "1000000000000001_2000000000000002";
    setup.accounts.audienceRewardedPlacement = "1000000000000001_2000000000000003";
    WaterfallRig rig(setup);
    NetworkCalls calls(rig.rig.networks.clock(), kAudience, NetworkCalls::Ids::Shown);
    rig.ads->UnHideAds();
    rig.ads->fullAd();
    rig.ads->videoAd();
    Lines creates;
    // Only the create lines carry the placements under test, so register and loadAd are filtered
    // out. What is left follows the order of the three requests above, and a placement used for
    // the wrong format would be out of place.
    for (const std::string& line : calls.take())
        if (line.starts_with("create")) creates.push_back(line);
    EXPECT_THAT(creates, ElementsAre("create " + setup.accounts.audienceBannerPlacement,
                                     "create " + setup.accounts.audienceInterstitialPlacement,
                                     "create " + setup.accounts.audienceRewardedPlacement));
}

}  // namespace
}  // namespace vantoro::testing
