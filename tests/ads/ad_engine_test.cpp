// The ad engine's own steps: creation and set-up, the device profile through the Java bridge, the
// games-service sign-in, the start-up address test, the end step, and the requests that need no network.
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_rig.h"
#include "platform/ads/ad_networks.h"
#include "platform/services/system_services.h"

namespace vantoro::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The eight fields of the device profile, in the order the profile fills them.
std::vector<std::string> profileOf(const AdEngine& ads) {
    // The order is part of the contract: the failure test below counts filled fields from the
    // front, so moving one here changes what its numbers mean.
    return {ads.android_id, ads.packageName, ads.versionName, ads.language,
            ads.osVersion,  ads.model,       ads.deviceId,    ads.appname};
}

// Separates what creation does from what the first frame does: sign-in, the address test and the
// instance belong to creation, while the orders, the codes in use and the screen setting must
// still be untouched until a frame has run.
TEST(AdEngineSetUp, CreationMakesTheInstanceAndTheFirstFrameSetsTheDefaultOrdersAndKeepsTheScreenOn) {
    AdRig rig;
    AdEngine& ads = rig.create();
    EXPECT_EQ(AdEngine::_instance, &ads);
    EXPECT_TRUE(ads.is_starter);
    EXPECT_EQ(rig.games.requestCount(), 1) << "sign-in is asked for at creation";
    ASSERT_EQ(rig.http.requests().size(), 1u) << "only the start-up address test goes out at creation";
    EXPECT_EQ(rig.http.requests()[0].method, HttpMethod::Get);
    EXPECT_EQ(rig.http.requests()[0].url, "http://www.vantoro.app/android/jsads1.aspx");
    EXPECT_TRUE(ads.bannerPriority.empty() && ads.fulladPriority.empty() && ads.videoadPriority.empty());
    EXPECT_FALSE(rig.system.sleepTimeout());

    rig.step();
    // The rig leaves the placement exchanges unanswered, so these are the defaults: position 0 of
    // 3, 4, 6 puts code 3 in use.
    for (const Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
        EXPECT_EQ(stateOf(ads, f), (FormatState{{3, 4, 6}, 3})) << formatName(f);
    EXPECT_EQ(ads.fulladType, 1);
    EXPECT_EQ(rig.system.sleepTimeout(), SystemServices::kNeverSleep);
}

// Both engines get the same reply 6#4 but stand at different positions: the first was moved to
// position 1 and ends on code 4, the second stays at position 0 and ends on code 6. Losing the
// instance pointer must not stop the first engine's pending exchange.
TEST(AdEngineSetUp, ASecondEngineTakesOverTheInstanceWhileTheFirstKeepsItsStateAndTasks) {
    AdRig rig;
    rig.http.setReply(placementUrl(Format::Banner), HttpResult::ok("6#4"), 3);
    AdEngine& first = rig.create();
    rig.step();
    // Moved after the first frame but before the reply is applied, so the result also shows that
    // the position is read when the reply arrives.
    first.bannerPriorityIndex = 1;
    AdEngine& second = rig.create();
    EXPECT_EQ(AdEngine::_instance, &second);
    rig.step(4);

    EXPECT_EQ(stateOf(first, Format::Banner), (FormatState{{6, 4}, 4}));
    EXPECT_EQ(stateOf(second, Format::Banner), (FormatState{{6, 4}, 6}));
    EXPECT_EQ(AdEngine::_instance, &second);
}

// Compares all eight fields by position, so a value stored in its neighbour's field fails as well.
// The device's unique id appears twice: as it is in deviceId, and turned into android_id by
// desktopAndroidId.
TEST(DeviceProfile, IsGatheredThroughTheBridgeWithTheDesktopsPackageAndTheDevicesFacts) {
    AdRig rig;
    AdEngine& ads = rig.create();
    const std::string id = rig.device.facts.uniqueId;
    EXPECT_THAT(profileOf(ads), ElementsAre(desktopAndroidId(id), "vezod.iravar.vtr", "1.0.0", "English", "Test OS 1.0",
                                            "Test Device", id, "Vantoro"));
    // Java references taken while gathering have to be released by hand, so the count must be back
    // at zero on the successful path too.
    EXPECT_EQ(rig.bridge.liveReferences(), 0u);
}

// Breaks one step of the gathering per case and checks how far it got. The fields are filled front
// to back, so one number describes the outcome.
TEST(DeviceProfile, TheFirstFailingStepEndsItAndKeepsOnlyTheFieldsFilledBefore) {
    struct Case {
        std::string_view cls;
        std::string_view member;  // empty: the class is not there at all
        std::size_t filled;
    };
    // The counts follow the order of the steps: a failing getPackageManager still leaves
    // android_id empty, so it is reached before that field is filled; a failing getPackageName
    // keeps android_id (1); the failures after it keep the package name too (2). A failing
    // versionCode costs the version name as well.
    const Case cases[] = {
        {AdEngine::kPlayerClass, "", 0},
        {AdEngine::kPlayerClass, "currentActivity", 0},
        {DesktopActivity::kClassName, "getContentResolver", 0},
        {"android.provider.Settings$Secure", "", 0},
        {DesktopActivity::kClassName, "getPackageManager", 0},
        {"android.provider.Settings$Secure", "getString", 0},
        {DesktopActivity::kClassName, "getPackageName", 1},
        {"android.content.pm.PackageManager", "getPackageInfo", 2},
        {"android.content.pm.PackageInfo", "versionCode", 2},
        {"android.content.pm.PackageInfo", "versionName", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + std::string(c.member));
        AdRig rig;
        // Set before the engine is created, because the profile is gathered during creation.
        if (c.member.empty())
            rig.bridge.removeClass(c.cls);
        else
            rig.bridge.failMember(c.cls, c.member, "raised on the Java side");
        AdEngine& ads = rig.create();

        const auto profile = profileOf(ads);
        // Checks both directions at once: with filled at 2, fields 0 and 1 must hold something and
        // fields 2 to 7 must be empty.
        for (std::size_t i = 0; i < profile.size(); ++i)
            EXPECT_EQ(profile[i].empty(), i >= c.filled) << "field " << i << " is \"" << profile[i] << "\"";
        EXPECT_EQ(rig.bridge.liveReferences(), 0u) << "every reference is released on the way out";
        EXPECT_EQ(rig.bridge.staleReleases(), 0);
        EXPECT_EQ(AdEngine::_instance, &ads) << "the rest of the set-up is not held up";
    }
}

// A missing profile must not hold back the placement exchanges: all three still go out in the
// first frame.
TEST(DeviceProfile, WithoutAJavaRuntimeEveryFieldGoesOutEmpty) {
    AdRig rig({.profile = false});
    AdEngine& ads = rig.create();
    rig.step();
    EXPECT_THAT(profileOf(ads), Each(IsEmpty()));
    const auto sent = rig.placementRequests();
    ASSERT_EQ(sent.size(), 3u);
    // The whole form is compared, so the keys have to be sent even when their values are empty;
    // only AppId does not depend on the profile.
    for (const HttpRequest& r : sent)
        EXPECT_EQ(r.form, (Form{{"id", ""},
                                {"AppId", "1113"},
                                {"appver", ""},
                                {"osver", ""},
                                {"model", ""},
                                {"appname", ""},
                                {"language", ""}}));
}

// Walks through the three answers in turn: no engine, a working bridge, a failing one. The first
// check relies on earlier tests having destroyed their engines, which clears the shared instance.
TEST(DeviceProfile, GetVersionNameAnswersTheVersionOrTheFailure) {
    EXPECT_THAT(AdEngine::GetVersionName(), HasSubstr("no ad engine")) << "before any engine exists";
    {
        AdRig rig;
        rig.create();
        EXPECT_EQ(AdEngine::GetVersionName(), "1.0.0");
    }
    AdRig rig;
    rig.create();
    // The failure is put in place after creation has already stored a version name, so an answer
    // that carries it shows that the bridge is asked again on each call.
    rig.bridge.failMember("android.content.pm.PackageManager", "getPackageInfo", "no such package");
    EXPECT_THAT(AdEngine::GetVersionName(), HasSubstr("getPackageInfo: no such package"));
    EXPECT_EQ(rig.bridge.liveReferences(), 0u);
}

// Covers the four pairings of a preset flag and an outcome. The telling one is a preset flag with
// a failed sign-in: the flag stays true, as a failure here does not clear it.
TEST(GamesSignIn, TheSetUpSignInOnlyEverSetsTheFlag) {
    for (const bool preset : {false, true}) {
        for (const bool succeeds : {false, true}) {
            SCOPED_TRACE(std::string(preset ? "signed in by the scene, " : "") +
                         (succeeds ? "sign-in succeeds" : "sign-in fails"));
            AdRig rig({.games = {.succeed = succeeds, .answerAfterPolls = 2}});
            // The preset has to be in place before creation, as that is when the sign-in request
            // is made.
            AdEngine& ads = rig.create([&](AdEngine& a) { a.is_login = preset; });
            rig.step();
            EXPECT_EQ(ads.is_login, preset) << "the answer comes in a later frame";
            rig.step();
            // The answer is due after two polls, so the second frame is the first in which the
            // flag may change.
            EXPECT_EQ(ads.is_login, preset || succeeds);
        }
    }
}

// Login cannot wait for its answer, so it returns the flag as it stands. When signed in earlier
// and failing now, it returns true and the flag turns false one frame later, unlike the set-up's
// sign-in, which would leave it true.
TEST(GamesSignIn, LoginAnswersWithTheStateFromBeforeItsOwnAnswer) {
    struct Case {
        bool earlierSucceeded;
        bool loginSucceeds;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.earlierSucceeded ? "signed in" : "not signed in") + ", Login " +
                     (c.loginSucceeds ? "succeeds" : "fails"));
        AdRig rig({.games = {.succeed = c.earlierSucceeded, .answerAfterPolls = 1}});
        AdEngine& ads = rig.create();
        rig.step();
        ASSERT_EQ(ads.is_login, c.earlierSucceeded);

        // Changed only after the set-up's sign-in has been answered, so the new outcome applies to
        // Login's request alone.
        rig.games.setOutcome(c.loginSucceeds);
        EXPECT_EQ(ads.Login(), c.earlierSucceeded);
        EXPECT_EQ(ads.is_login, c.earlierSucceeded);
        rig.step();
        EXPECT_EQ(ads.is_login, c.loginSucceeds) << "Login's own answer sets the flag either way";
    }
}

// Two requests are open when the engine goes, one from creation and one from Login. Both are
// answered after three polls, within the four frames, and neither answer may touch the destroyed
// component. The service itself still ends up signed in.
TEST(GamesSignIn, AnAnswerForAnEngineThatIsGoneIsDropped) {
    AdRig rig({.games = {.succeed = true, .answerAfterPolls = 3}});
    AdEngine& ads = rig.create();
    static_cast<void>(ads.Login());
    rig.engine.destroy(ads.gameObject());
    rig.step(4);
    EXPECT_EQ(rig.games.pendingCount(), 0u);
    EXPECT_TRUE(rig.games.isSignedIn());
}

// The reply has to match the store page built for the configured host character by character:
// nothing is trimmed, case counts, and the right text under a 404 is still refused.
TEST(StartupAddressTest, FindsTheDevelopersStorePageOnlyInASuccessfulReplyThatIsExactlyIt) {
    struct Case {
        const char* what;
        HttpResult reply;
        std::string storeHost = "play.google.com";
        bool found;
    };
    const std::string page = "https://play.google.com/store/apps/developer?id=Tessera";
    const Case cases[] = {
        {"the page", HttpResult::ok(page), "play.google.com", true},
        {"the page of another store", HttpResult::ok("https://store.test/store/apps/developer?id=Tessera"),
         "store.test", true},
        {"another store's page", HttpResult::ok(page), "store.test", false},
        {"a trailing line break", HttpResult::ok(page + "\n"), "play.google.com", false},
        {"another case", HttpResult::ok("https://play.google.com/store/apps/developer?id=tessera"), "play.google.com",
         false},
        {"an empty reply", HttpResult::ok(""), "play.google.com", false},
        {"an error status", HttpResult::errorStatus(404, page), "play.google.com", false},
        {"no connection", HttpResult::failure("Could not resolve host"), "play.google.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No configuration server, so the address test is the only request.
        AdRig rig({.configUrl = "", .storeHost = c.storeHost});
        const std::string url = "http://maker.test/android/jsads1.aspx";
        // The reply must be registered before the engine is created, since the request goes out at
        // creation.
        rig.http.setReply(url, c.reply);
        // The store host comes from the app's configuration, the address from the scene.
        AdEngine& ads = rig.create([&](AdEngine& a) { a.url = url; });
        // Three frames leave time for the reply to be applied and for a repeated request to show
        // up in the count below.
        rig.step(3);
        EXPECT_EQ(ads.nativeAdBlank, c.found);
        EXPECT_EQ(rig.http.inFlight(), 0u) << "the request is released";
        ASSERT_EQ(rig.http.requests().size(), 1u) << "the test is not repeated";
        EXPECT_EQ(rig.http.requests()[0].url, url);
    }
}

// The test keeps its own handles to the three ads, so their state can still be read once the
// engine that shared them is gone.
TEST(AdEngineEndStep, DisposesTheAudienceNetworkInterstitialAndRewardedVideoAndNothingElse) {
    AdRig rig;
    auto& audience = rig.engine.ads().audience();
    const auto rewarded = audience.createRewardedVideo("rewarded");
    const auto interstitial = audience.createInterstitial("interstitial");
    const auto banner = audience.createAdView("banner", audience::AdSize::BannerHeight50);
    // All three handles are set, so the banner staying undisposed is a choice of the end step and
    // not the result of an empty field.
    AdEngine& ads = rig.create([&](AdEngine& a) {
        a.rewardedVideoAd = rewarded;
        a.interstitialAd = interstitial;
        a.adView = banner;
    });
    rig.step();
    rig.engine.destroy(ads.gameObject());
    rig.step();

    EXPECT_TRUE(SandboxAudience::disposed(*interstitial));
    EXPECT_TRUE(SandboxAudience::disposed(*rewarded));
    EXPECT_FALSE(SandboxAudience::disposed(*banner)) << "the banner is HideAds' to take down";
    EXPECT_EQ(AdEngine::_instance, nullptr) << "callers must find no engine rather than a freed one";
}

// The ad handles are left unset here, so the end step has to cope with having nothing to dispose;
// the object being gone shows that it ran through.
TEST(AdEngineEndStep, WithNothingHeldReleasesNothing) {
    AdRig rig;
    AdEngine& ads = rig.create();
    rig.engine.destroy(ads.gameObject());
    rig.step();
    EXPECT_EQ(rig.engine.find("ad_engine"), nullptr);
}

// The request must pass both conditions, and each failing case breaks just one of them. No frame
// runs between the request and the checks, so the event has to be raised inside the call.
TEST(InterstitialRequest, RaisesTheLoadingEventOnlyWithAConnectionAndAdsNotRemoved) {
    struct Case {
        const char* what;
        bool reachable;
        bool removeAds;
        int raised;
    };
    for (const Case c :
         {Case{"online", true, false, 1}, Case{"offline", false, false, 0}, Case{"ads removed", true, true, 0}}) {
        SCOPED_TRACE(c.what);
        AdRig rig;
        AdEngine& ads = rig.create();
        rig.step();
        // Changed after the engine has been set up, so connectivity must be looked up at the time
        // of the request.
        rig.device.facts.reachable = c.reachable;
        AdEngine::isRemoveAds = c.removeAds;
        Counter loading;
        Counter loaded;
        AdEngine::OnInterLoadingAd.subscribe({loading, &Counter::hit});
        AdEngine::OnInterAdLoaded.subscribe({loaded, &Counter::hit});
        ads.fullAd();
        // The events are class-wide and outlive this loop pass while the counters do not, so both
        // must be unsubscribed before the pass ends.
        AdEngine::OnInterLoadingAd.unsubscribe({loading, &Counter::hit});
        AdEngine::OnInterAdLoaded.unsubscribe({loaded, &Counter::hit});
        // The flag is class-wide too; left set, it would suppress the ads of every later test in
        // the process.
        AdEngine::isRemoveAds = false;

        EXPECT_EQ(loading.calls, c.raised);
        EXPECT_EQ(loaded.calls, 0);
    }
}

// Subscriptions form a list with duplicates, not a set. The count goes from 0 to 2 with two
// entries, to 3 after one is removed, and stays at 3 once the list is empty.
TEST(AdEngineEvents, ACallbackSubscribedTwiceIsCalledTwiceAndOneUnsubscribeLeavesOne) {
    AdRig rig;
    AdEngine& ads = rig.create();
    Counter counter;
    const AdEngine::InterLoadingAd callback(counter, &Counter::hit);
    AdEngine::OnInterLoadingAd.subscribe(callback);
    AdEngine::OnInterLoadingAd.subscribe(callback);
    ads.fullAd();
    EXPECT_EQ(counter.calls, 2);

    // A callback built anew from the same object and method equals the stored one, which lets
    // callers unsubscribe without keeping the original.
    AdEngine::OnInterLoadingAd.unsubscribe({counter, &Counter::hit});
    ads.fullAd();
    EXPECT_EQ(counter.calls, 3);

    AdEngine::OnInterLoadingAd.unsubscribe(callback);
    ads.fullAd();
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(AdEngine::OnInterLoadingAd.subscriberCount(), 0u);
}

// Takes the two refusals apart: first ads are removed while an order exists, then ads are allowed
// while the order is empty. In between, the normal path shows the wish being set and withdrawn.
TEST(BannerRequests, UnHideAdsWantsABannerOnlyWithAnOrderAndAdsNotRemovedAndHideAdsTakesTheWishBack) {
    AdRig rig;
    rig.http.setReply(placementUrl(Format::Banner), HttpResult::ok("9"));
    // A non-zero start makes a reset visible: a refused request leaves the 5, an accepted one puts
    // it to 0.
    AdEngine& ads = rig.create([](AdEngine& a) { a.bannerRecall = 5; });
    rig.step();

    AdEngine::isRemoveAds = true;
    ads.UnHideAds();
    EXPECT_FALSE(ads.is_banner);
    EXPECT_EQ(ads.bannerRecall, 5);
    AdEngine::isRemoveAds = false;

    // Works at this point because the reply has not been applied yet and the default order 3, 4, 6
    // is still in place.
    ads.UnHideAds();
    EXPECT_TRUE(ads.is_banner);
    EXPECT_EQ(ads.bannerRecall, 0);
    ads.HideAds();
    EXPECT_FALSE(ads.is_banner);

    // This frame applies the reply 9, which names none of the networks known here, so the order
    // becomes empty instead of falling back to the default.
    rig.step();
    ASSERT_TRUE(ads.bannerPriority.empty()) << "a reply of no supported network switches banners off";
    ads.UnHideAds();
    EXPECT_FALSE(ads.is_banner);
    ads.HideAds();
    EXPECT_FALSE(ads.is_banner);
}

}  // namespace
}  // namespace vantoro::testing
