// The banner waterfall over the sandbox networks: which network serves the banner, where it stands, how a
// failure steps the order on with wrap-around, and what HideAds takes down.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/waterfall_rig.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

constexpr auto kVelox = AdNetworkKind::Velox;
constexpr auto kAudience = AdNetworkKind::Audience;
constexpr auto kBanner = AdFormat::Banner;

// The banner calls made on the networks since the last look, as "network call detail".
class BannerCalls {
public:
    // Skips everything recorded before this object existed, so the first take() in a test returns
    // only what its own requests caused. Construct it after the rig has been set up and before the
    // call under test; the rig is held by reference and must outlive it.
    explicit BannerCalls(WaterfallRig& rig) : rig_(rig) { take(); }
    Lines take() {
        Lines lines;
        const auto& calls = rig_.clock().calls();
        for (; seen_ < calls.size(); ++seen_) {
            const AdRecord& c = calls[seen_];
            // Initialisation calls belong to no format, so the banner filter alone would drop
            // them. They are let through by name because the tests need to see whether a step of
            // the order set a network up again.
            const bool initialisation = !c.format && (c.name == "initialize" || c.name == "configure");
            // A call without a format also compares unequal to kBanner, so a call such as the
            // privacy consent is skipped here along with interstitial and rewarded traffic.
            if (c.format != kBanner && !initialisation) continue;
            std::string line = std::string(networkName(c.network)) + " " + c.name;
            // The detail of "configure" is left out, so expectations read just "adcolony
            // configure" and do not depend on what the configuration carried.
            if (!c.detail.empty() && c.name != "configure") line += " " + c.detail;
            lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    WaterfallRig& rig_;
    // Index of the first call not yet looked at. It carries over between takes, which is why a
    // second take() returns only the calls made since the first.
    std::size_t seen_ = 0;
};

// Reads what is on screen from the networks themselves, not from the engine's own flags, so a
// banner the engine has forgotten still turns up. The order is fixed at Velox, AdColony, Audience
// Network, whatever order they appeared in; Velox has at most one banner, the other two may list
// several.
std::vector<std::string> visibleBanners(WaterfallRig& rig) {
    std::vector<std::string> out;
    auto& n = rig.rig.networks;
    if (const auto v = n.velox().visibleBanner()) out.push_back("velox " + std::string(velox::name(v->anchor)));
    for (const auto& b : n.adcolony().visibleBanners())
        out.push_back("adcolony " + std::string(adcolony::name(b.position)));
    for (const auto& b : n.audience().visibleBanners()) {
        std::string where(audience::name(b.position));
        // Offsets matter only for a custom position. They are cut to whole numbers, so an offset
        // of 0 by 100 gives "audience CUSTOM 0,100".
        if (b.position == audience::AdPosition::Custom)
            where +=
                " " + std::to_string(static_cast<int>(b.xOffset)) + "," + std::to_string(static_cast<int>(b.yOffset));
        out.push_back("audience " + where);
    }
    return out;
}

// Interstitial and rewarded orders that name no banner network, so only the banner set-up initialises one.
WaterfallSetup bannerOnly(std::string order) {
    return {.banner = std::move(order), .interstitial = "0~1", .rewarded = "0"};
}

TEST(BannerWaterfall, AnAudienceNetworkFailureMovesToAdColonyWhichServesAsSoonAsItIsConfigured) {
    WaterfallSetup setup = bannerOnly("6#4");
    // The sandbox profile has to be changed before the rig is built from the set-up. With no fill,
    // code 6 at position 0 fails and the order must step to code 4 at position 1.
    formatOf(setup.sandbox, kAudience, kBanner).fill = 0;
    WaterfallRig rig(setup);
    BannerCalls calls(rig);
    AdEngine& ads = rig.engine();
    ads.UnHideAds();
    EXPECT_TRUE(ads.adView) << "the view is held while it loads";
    rig.seconds(0.55);
    EXPECT_FALSE(ads.adView);
    EXPECT_EQ(ads.bannerPriorityIndex, 1);
    EXPECT_EQ(ads.bannerId, 4);
    // No second UnHideAds is made. The AdColony request expected below therefore comes from its
    // configuration completing, not from a new request by the game.
    rig.seconds(0.5);
    // Audience Network was initialised while the rig was being built, before the recorder started,
    // so no "audience initialize" appears. AdColony stands in no other order here, so its
    // "configure" does.
    EXPECT_THAT(calls.take(), ElementsAre("audience create", "audience register tessera_engine", "audience loadAd",
                                          "adcolony configure", "adcolony requestAdView BOTTOM"));
    rig.seconds(0.6);
    EXPECT_THAT(visibleBanners(rig), ElementsAre("adcolony BOTTOM"));
    EXPECT_EQ(ads.arrayList.size(), 1u);
}

TEST(BannerWaterfall, WhenAdColonyWasConfiguredAlreadyItsBannerWaitsForTheNextRequest) {
    // Naming code 4 in the rewarded order is what gets AdColony configured during set-up. That is
    // the only difference from the test above, and it removes the configuration callback that
    // would have requested the banner.
    WaterfallSetup setup{.banner = "6#4", .interstitial = "0~1", .rewarded = "4"};
    formatOf(setup.sandbox, kAudience, kBanner).fill = 0;
    WaterfallRig rig(setup);
    // The rest of the test means nothing unless AdColony is configured already, so it stops here
    // if the set-up did not do that.
    ASSERT_TRUE(AdEngine::is_ADC_Configured);
    BannerCalls calls(rig);
    rig.engine().UnHideAds();
    rig.seconds(2);
    // The failure has moved the order on, yet AdColony received neither a configure nor a request:
    // the two seconds pass without a banner until the game asks again.
    EXPECT_THAT(calls.take(), ElementsAre("audience create", "audience register tessera_engine", "audience loadAd"));
    EXPECT_THAT(visibleBanners(rig), IsEmpty());
    rig.engine().UnHideAds();
    rig.seconds(1);
    EXPECT_THAT(calls.take(), ElementsAre("adcolony requestAdView BOTTOM"));
    EXPECT_THAT(visibleBanners(rig), ElementsAre("adcolony BOTTOM"));
}

TEST(BannerWaterfall, FailuresAtEveryPositionWrapAroundToTheFirstNetwork) {
    // Two codes, both without fill, so the position runs 0, 1 and back to 0. Each failure only
    // moves the order on; it takes another UnHideAds to make the next network load.
    WaterfallSetup setup = bannerOnly("3#6");
    formatOf(setup.sandbox, kVelox, kBanner).fill = 0;
    formatOf(setup.sandbox, kAudience, kBanner).fill = 0;
    WaterfallRig rig(setup);
    AdEngine& ads = rig.engine();
    BannerCalls calls(rig);
    ads.UnHideAds();  // Velox loads its banner, and it fails
    rig.seconds(1);
    EXPECT_EQ(ads.bannerId, 6);
    ads.UnHideAds();  // Audience Network, which fails too
    rig.seconds(1);
    // Position 1 was the last of two, so the second failure returns to position 0 and code 3
    // instead of running past the end.
    EXPECT_EQ(ads.bannerPriorityIndex, 0);
    EXPECT_EQ(ads.bannerId, 3);
    // Velox is asked to initialise again, which it already is: no second initialisation reaches it.
    EXPECT_THAT(calls.take(), ElementsAre("velox setBannerAnchor BOTTOM_CENTER", "velox loadBanner BOTTOM_CENTER",
                                          "audience initialize", "audience create", "audience register tessera_engine",
                                          "audience loadAd"));
}

TEST(BannerWaterfall, TheVeloxBannerShowsOnTheRequestAfterTheOneThatLoadedItAndHidingKeepsIt) {
    WaterfallRig rig(bannerOnly("3"));
    AdEngine& ads = rig.engine();
    ads.UnHideAds();
    rig.seconds(1);
    // Velox splits loading and showing over two requests: the first one only loads, even if a full
    // second passes afterwards.
    EXPECT_THAT(visibleBanners(rig), IsEmpty()) << "a banner that has just loaded is not shown";
    ads.UnHideAds();
    rig.seconds(0.1);
    EXPECT_THAT(visibleBanners(rig), ElementsAre("velox BOTTOM_CENTER"));
    ads.HideAds();
    EXPECT_THAT(visibleBanners(rig), IsEmpty());
    // Hiding takes the banner off the screen without unloading it, which is what lets the next
    // request show it with no time passing.
    EXPECT_TRUE(rig.rig.networks.velox().isBannerLoaded());
    ads.UnHideAds();
    EXPECT_THAT(visibleBanners(rig), ElementsAre("velox BOTTOM_CENTER")) << "a hidden banner comes back at once";
}

TEST(BannerWaterfall, TheTopFormSendsVeloxAndAudienceNetworkToTheTopWhateverItIsGiven) {
    struct Case {
        const char* order;
        bool top;
        // Number of UnHideAds calls made before looking. A single call would leave the Velox cases
        // with a loaded but invisible banner.
        int requests;  // Velox shows on the second request
        const char* where;
    };
    // Each order runs with both values of the argument. Only AdColony follows it, BOTTOM for false
    // and TOP for true; Velox and Audience Network land at the top either way, because it is the
    // form with an argument that was called.
    const Case cases[] = {
        {"3", false, 2, "velox TOP_CENTER"}, {"3", true, 2, "velox TOP_CENTER"}, {"6", false, 1, "audience TOP"},
        {"6", true, 1, "audience TOP"},      {"4", false, 1, "adcolony BOTTOM"}, {"4", true, 1, "adcolony TOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + (c.top ? " top" : " not top"));
        WaterfallRig rig(bannerOnly(c.order));
        for (int i = 0; i < c.requests; ++i) {
            rig.engine().UnHideAds(c.top);
            // The pause lets a load finish before the next request, so the second Velox request
            // finds a banner to show.
            rig.seconds(1);
        }
        EXPECT_THAT(visibleBanners(rig), ElementsAre(c.where));
        EXPECT_TRUE(rig.engine().is_banner);
    }
}

TEST(BannerWaterfall, TwoAdColonyRequestsMakeTwoViewsAndHideAdsDestroysBoth) {
    WaterfallRig rig(bannerOnly("4"));
    AdEngine& ads = rig.engine();
    ads.UnHideAds();
    ads.UnHideAds();
    rig.seconds(1);
    // Requests are not merged: each adds its own view to the list, and HideAds has to work through
    // the whole list to clear the screen.
    EXPECT_EQ(ads.arrayList.size(), 2u);
    EXPECT_EQ(visibleBanners(rig).size(), 2u);
    // Kept for comparison, since HideAds empties the list but leaves this member naming the view
    // it had before.
    const auto last = ads.ADC_adView;
    ads.HideAds();
    EXPECT_THAT(ads.arrayList, IsEmpty());
    EXPECT_THAT(visibleBanners(rig), IsEmpty());
    EXPECT_EQ(ads.ADC_adView, last) << "the last loaded view stays named";
    EXPECT_FALSE(ads.is_banner);
}

// A screen that wants a banner and one that wants none follow each other faster than a banner loads.
TEST(BannerWaterfall, ABannerThatArrivesAfterHideAdsStaysOffTheScreen) {
    for (const char* order : {"3", "6", "4"}) {
        SCOPED_TRACE(order);
        WaterfallRig rig(bannerOnly(order));
        AdEngine& ads = rig.engine();
        ads.UnHideAds();
        ads.HideAds();
        // Time for the load to answer after HideAds. A banner put up by its late callback, or a
        // view added to the list then, would be caught by the two checks that follow.
        rig.seconds(1);
        EXPECT_THAT(visibleBanners(rig), IsEmpty());
        EXPECT_THAT(ads.arrayList, IsEmpty());

        // The next screen that wants one gets it (Velox shows the banner it loaded meanwhile).
        ads.UnHideAds();
        rig.seconds(1);
        // Counted, not named, because the loop covers three networks with different names and
        // positions. It also shows that the abandoned request does not leave a second banner
        // behind.
        EXPECT_EQ(visibleBanners(rig).size(), 1u);
    }
}

TEST(BannerWaterfall, HideAdsTakesDownTheBannersOfEveryNetworkWhateverTheCurrentOne) {
    // The banner order holds Audience Network alone. The interstitial order names codes 3 and 4 so
    // that Velox and AdColony are set up too and can take the requests made below.
    WaterfallRig rig({.banner = "6", .interstitial = "3#4~1"});
    AdEngine& ads = rig.engine();
    ads.UnHideAds();  // Audience Network
    // Set by hand to send the next request to another network without a failure. The three banners
    // can then stand side by side, which following the order would not bring about.
    ads.bannerId = 4;
    ads.UnHideAds();  // AdColony
    ads.bannerId = 3;
    ads.UnHideAds();  // Velox loads
    rig.seconds(1);
    ads.UnHideAds();  // and shows
    rig.seconds(0.1);
    // Makes sure that all three are really up; otherwise the empty screen after HideAds would
    // prove nothing.
    EXPECT_EQ(visibleBanners(rig).size(), 3u);
    ads.HideAds();
    EXPECT_THAT(visibleBanners(rig), IsEmpty());
    EXPECT_FALSE(ads.adView);
}

TEST(BannerWaterfall, RequestsThatDoNothing) {
    struct Case {
        const char* what;
        std::string order;
        bool removeAds;
        bool hide;
        bool wanted;  // is_banner afterwards
    };
    const Case cases[] = {
        {"ads removed", "3#4#6", true, false, false},
        {"a configuration without a banner network", "0", false, false, false},
        {"HideAds with no banner anywhere", "3#4#6", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterfallRig rig(bannerOnly(c.order));
        BannerCalls calls(rig);
        // The flag is static and so is not tied to one engine. Every case writes it before its
        // request, so the true of the first case cannot decide the later ones.
        AdEngine::isRemoveAds = c.removeAds;
        if (c.hide) {
            rig.engine().HideAds();
        } else {
            rig.engine().UnHideAds();
        }
        rig.seconds(1);
        EXPECT_THAT(calls.take(), IsEmpty());
        EXPECT_EQ(rig.engine().is_banner, c.wanted);
        EXPECT_EQ(rig.engine().bannerRecall, 0);
    }
}

// An empty reply empties the order before the set-up, which then initialises nothing; a reply of only
// unsupported codes is emptied by the set-up's own filter, which still initialises the network in use.
TEST(BannerWaterfall, AnEmptyConfigurationInitialisesNoNetworkAndAnUnsupportedOneTheNetworkInUse) {
    for (const auto& [reply, initialised] : {std::pair{"", false}, std::pair{"0#7", true}}) {
        SCOPED_TRACE(reply);
        WaterfallRig rig(bannerOnly(reply));
        // With the order empty, the current code is still 3. That is why the unsupported reply
        // ends up initialising Velox.
        EXPECT_EQ(rig.engine().bannerId, 3);
        EXPECT_THAT(rig.engine().bannerPriority, IsEmpty());
        bool veloxInitialised = false;
        std::size_t setUps = 0;
        for (const AdRecord& call : rig.clock().calls()) {
            // Stays true once an initialise has been seen, whatever calls come after it.
            veloxInitialised = veloxInitialised || (call.network == kVelox && call.name == "initialize");
            // The player's privacy choice reaches every network at start; it sets nothing up.
            if (call.name != "setPrivacyConsent") ++setUps;
        }
        EXPECT_EQ(veloxInitialised, initialised);
        // Counts every call except the consent, so 1 means that the Velox initialise was the only
        // set-up call on any network, and 0 that there was none.
        EXPECT_EQ(setUps, initialised ? 1u : 0u);
    }
}

TEST(BannerWaterfall, ChangePositionMovesTheAudienceNetworkBannerRoundCustomTopBottom) {
    WaterfallRig rig(bannerOnly("6"));
    AdEngine& ads = rig.engine();
    ads.UnHideAds();
    rig.seconds(1);
    ASSERT_THAT(visibleBanners(rig), ElementsAre("audience BOTTOM"));
    EXPECT_EQ(ads.currentAdViewPosition, AdViewPosition::Bottom);
    // Starting from Bottom, the steps are Custom, Top, Bottom and then Custom again. The fourth
    // entry is there to show that the round closes.
    const char* cycle[] = {"audience CUSTOM 0,100", "audience TOP", "audience BOTTOM", "audience CUSTOM 0,100"};
    for (const char* where : cycle) {
        ads.ChangePosition();
        // No time is stepped between the change and the look: the move applies to the banner at
        // once, without a new load.
        EXPECT_THAT(visibleBanners(rig), ElementsAre(where));
    }
    EXPECT_EQ(ads.currentAdViewPosition, AdViewPosition::Custom);
}

TEST(BannerWaterfall, ChangePositionWithoutALoadedBannerDoesNothing) {
    WaterfallRig rig(bannerOnly("6"));
    AdEngine& ads = rig.engine();
    ads.ChangePosition();
    // Custom is the position held before any request. Had the call taken effect, the round would
    // have gone on from Custom to Top.
    EXPECT_EQ(ads.currentAdViewPosition, AdViewPosition::Custom);
    ads.UnHideAds();
    ads.ChangePosition();  // still loading
    // The request set the position to Bottom. An unguarded change during the load would have
    // stepped it to Custom, so Bottom shows that the call was ignored.
    EXPECT_EQ(ads.currentAdViewPosition, AdViewPosition::Bottom);
}

}  // namespace
}  // namespace vantoro::testing
