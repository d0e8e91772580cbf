/*
 * Drives the sandbox AdColony SDK through configuration, requests, shows and ad views, and checks
 * which callbacks come, in what order and when. Time moves only when a test polls the clock, so a
 * delay is tested by polling just before it is due and again when it is. Calls put work on the
 * clock, and callbacks arrive in a later poll, where the fixture writes each one as a line in a
 * log that the tests compare whole. A network profile decides the outcome of each step, and tests
 * change it before the call it should affect. Most tests must configure the SDK first, since
 * requests for zones not configured fail.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/backends/sandbox_ads/sandbox_adcolony.h"

namespace vantoro::adcolony {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kInterstitial = "vz_inter";
constexpr const char* kBanner = "vz_banner";
constexpr const char* kRewarded = "vz_reward";

// The formats the SDK knows its zones by. An id that is not listed here comes back from
// configuration as not valid.
SandboxAdColony::Formats zones() {
    return {{kInterstitial, AdFormat::Interstitial}, {kBanner, AdFormat::Banner}, {kRewarded, AdFormat::Rewarded}};
}

// Holds one SDK on its own clock. The helpers `configure` and `receive` bring it to a known state
// and clear the log, so a test sees only the lines it caused itself.
class AdColonySdkTest : public testing::Test {
protected:
    AdColonySdkTest() {
        sdk.onConfigurationCompleted.subscribe(
            [this](const std::vector<Zone>& z) { log.push_back("configured " + std::to_string(z.size())); });
        sdk.onRequestInterstitial.subscribe([this](const AdPtr& ad) {
            log.push_back("received " + ad->zoneId());
            // Only the latest ad is kept, so a test that needs two must copy the first before it
            // asks for the second.
            received = ad;
        });
        sdk.onRequestInterstitialFailedWithZone.subscribe(
            [this](const std::string& zone) { log.push_back("failed " + zone); });
        sdk.onOpened.subscribe([this](const AdPtr& ad) { log.push_back("opened " + ad->zoneId()); });
        sdk.onClosed.subscribe([this](const AdPtr& ad) { log.push_back("closed " + ad->zoneId()); });
        sdk.onRewardGranted.subscribe([this](const std::string& zone, bool success, const std::string&, int) {
            log.push_back("reward " + zone + (success ? " success" : " failure"));
        });
        // The callback hands over the public view type; `made` gives the sandbox's own view behind
        // it, which knows its zone.
        sdk.onAdViewLoaded.subscribe(
            [this](const ViewPtr& v) { log.push_back("view loaded " + SandboxAdColony::made(*v).zoneId()); });
        sdk.onAdViewFailedToLoad.subscribe(
            [this](const ViewPtr& v) { log.push_back("view failed " + SandboxAdColony::made(*v).zoneId()); });
    }

    // The enum value is the index into the profile's formats. Changes made through this count even
    // after the SDK is built, and between two requests.
    SandboxFormatProfile& format(AdFormat f) { return profile.formats[static_cast<std::size_t>(f)]; }
    // The time is absolute, not a step. The frame goes up before the poll, so the first poll is
    // frame 1 and calls made ahead of it belong to frame 0. Polling the same time again still
    // makes a new frame, which delivers what is due without time passing.
    void pollAt(double t) { clock.poll(t, ++frame); }
    void configure() {
        sdk.configure("app-1", options, {kInterstitial, kBanner, kRewarded});
        // The delay is used as an absolute time, so this helper counts on a clock still at 0. A
        // failed assertion leaves only the helper, not the test that called it.
        pollAt(profile.init.delay);
        ASSERT_TRUE(sdk.isConfigured());
        log.clear();
    }
    void receive(const char* zone) {
        sdk.requestInterstitial(zone);
        // With the profile left as it is, an ad loads in half a second.
        pollAt(clock.now() + 0.5);
        ASSERT_TRUE(received);
        log.clear();
    }

    // The SDK is built from the profile and the clock, so both stand above it and outlive it.
    SandboxNetworkProfile profile;
    SandboxClock clock{1};
    SandboxAdColony sdk{profile, clock, zones()};
    AppOptions options;
    Lines log;
    AdPtr received;
    std::uint64_t frame = 0;
};

TEST_F(AdColonySdkTest, ConfigurationCompletesLaterWithTheZonesAndKeepsTheOptions) {
    options.setOption("test_key", "true");
    // An empty metadata is put in place first, so that `set` has an object to work on.
    options.metadata = UserMetadata{};
    options.metadata->set("adc_age", "18");
    std::vector<Zone> heard;
    sdk.onConfigurationCompleted.subscribe([&](const std::vector<Zone>& z) { heard = z; });
    sdk.configure("app-1", options, {kInterstitial, "unknown", kRewarded});
    EXPECT_TRUE(log.empty()) << "never inside the call";
    // 0.29 and 0.3 lie on either side of the default configuration delay.
    pollAt(0.29);
    EXPECT_FALSE(sdk.isConfigured());
    pollAt(0.3);
    EXPECT_EQ(log, Lines{"configured 3"});
    ASSERT_EQ(heard.size(), 3u);
    // The unknown zone in the middle is not dropped: the list keeps the order asked for, three
    // entries long, and marks that one as not valid.
    EXPECT_TRUE(heard[0].valid);
    EXPECT_FALSE(heard[1].valid);
    EXPECT_TRUE(heard[2].rewarded);
    ASSERT_TRUE(sdk.appOptions());
    EXPECT_EQ(sdk.appOptions()->options.at("test_key"), "true");
    EXPECT_EQ(sdk.appOptions()->metadata->values.front().first, "adc_age");
}

TEST_F(AdColonySdkTest, AFailedInitialisationCompletesWithNoZonesAndRequestsFailForTheirZone) {
    profile.init.fail = true;
    sdk.configure("app-1", options, {kInterstitial, kBanner, kRewarded});
    pollAt(0.3);
    // A failed start still reports completion, so the empty zone list is what tells a listener
    // that it failed.
    EXPECT_EQ(log, Lines{"configured 0"});
    EXPECT_FALSE(sdk.isConfigured());

    sdk.requestInterstitial(kRewarded, AdOptions{});
    const auto view = sdk.requestAdView(kBanner, kBannerSize, AdPosition::Top);
    // The time stays at 0.3: these failures wait for the next poll but for no load delay.
    pollAt(0.3);
    EXPECT_EQ(log, (Lines{"configured 0", "failed vz_reward", "view failed vz_banner"}));
    EXPECT_FALSE(SandboxAdColony::made(*view).visible());
}

TEST_F(AdColonySdkTest, EveryHandlerRunsOncePerSubscription) {
    int runs = 0;
    const auto first = sdk.onConfigurationCompleted.subscribe([&](const std::vector<Zone>&) { ++runs; });
    sdk.onConfigurationCompleted.subscribe([&](const std::vector<Zone>&) { ++runs; });
    configure();
    EXPECT_EQ(runs, 2);
    // The handle removes just the one subscription. The first configuration ran both handlers,
    // making 2, and the second runs the one that is left, making 3.
    sdk.onConfigurationCompleted.unsubscribe(first);
    sdk.configure("app-1", options, {kInterstitial});
    pollAt(clock.now() + 1);
    EXPECT_EQ(runs, 3);
}

// One profile and the single answer it should bring. A `loadDelay` without a value means that the
// network does not answer at all.
struct RequestCase {
    const char* title;
    double fill;
    std::optional<double> loadDelay;
    double timeout;
    double answersAt;
    const char* answer;
};

void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.title; }

class AdColonyRequest : public AdColonySdkTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(AdColonyRequest, AnswersOnceAsTheProfileSaysAtTheRightTime) {
    const auto& c = GetParam();
    // This replaces the whole format profile, so fields not named here go back to their defaults.
    format(AdFormat::Interstitial) = {.fill = c.fill, .loadDelay = c.loadDelay, .timeout = c.timeout};
    configure();
    const double start = clock.now();
    sdk.requestInterstitial(kInterstitial);
    pollAt(start + c.answersAt - 0.01);
    EXPECT_TRUE(log.empty());
    pollAt(start + c.answersAt);
    EXPECT_EQ(log, Lines{c.answer});
    // Far past every delay in the table. In the slow case the time-out answers at 12 seconds, and
    // the load due at 40 must not add a second line.
    pollAt(start + 100);
    EXPECT_EQ(log.size(), 1u);
}

// The answer is due at the load delay or the time-out, whichever is sooner: 0.5 against 30 gives
// 0.5, and 40 against 12 gives 12. A fill of 1 brings an ad and 0 brings a failure, but a time-out
// fails whatever the fill.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdColonyRequest,
                         testing::Values(RequestCase{"Fill", 1.0, 0.5, 30, 0.5, "received vz_inter"},
                                         RequestCase{"NoFill", 0.0, 2.0, 30, 2.0, "failed vz_inter"},
                                         RequestCase{"NeverAnswersSoTimesOut", 1.0, std::nullopt, 30, 30,
                                                     "failed vz_inter"},
                                         RequestCase{"SlowerThanTheTimeOut", 1.0, 40, 12, 12, "failed vz_inter"}),
                         [](const auto& testCase) { return std::string(testCase.param.title); });

TEST_F(AdColonySdkTest, RequestsForAZoneNotConfiguredOrABannerZoneFailAtOnce) {
    sdk.requestInterstitial(kInterstitial);
    pollAt(0.0);
    EXPECT_EQ(log, Lines{"failed vz_inter"}) << "before configuration";
    log.clear();
    // The rewarded zone is left out on purpose: the SDK knows its format, yet a request for it
    // must fail because it was not configured.
    sdk.configure("app-1", options, {kInterstitial, kBanner});
    pollAt(0.3);
    log.clear();
    sdk.requestInterstitial(kRewarded);
    sdk.requestInterstitial(kBanner);
    sdk.requestAdView(kInterstitial, kBannerSize, AdPosition::Bottom);
    pollAt(0.3);
    EXPECT_EQ(log, (Lines{"failed vz_reward", "failed vz_banner", "view failed vz_inter"}));
}

// `endsAfter` counts seconds from the show, and `callbacks` is the whole log expected by then, in
// order.
struct ShowCase {
    const char* title;
    const char* zone;
    SandboxShow show;
    double endsAfter;
    Lines callbacks;
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.title; }

class AdColonyShow : public AdColonySdkTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(AdColonyShow, EndsAsTheProfileSays) {
    const auto& c = GetParam();
    // The zone is turned into a string because comparing two `const char*` would compare addresses
    // rather than text.
    const auto f = std::string(c.zone) == kRewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    format(f).show = c.show;
    // Not the default length of 5 seconds, so the test shows that the length is read from the
    // profile.
    format(f).length = 7;
    configure();
    receive(c.zone);
    const double start = clock.now();
    EXPECT_EQ(received->show(), c.show != SandboxShow::Failed);
    EXPECT_TRUE(SandboxAdColony::made(*received).expired()) << "an ad shows once, even when its show fails";
    // No time passes in this poll; it lets the opening be delivered before the ad is looked for on
    // the screen.
    pollAt(start);
    if (c.show != SandboxShow::Failed) {
        ASSERT_TRUE(clock.screenAd());
    }
    pollAt(start + c.endsAfter - 0.01);
    EXPECT_FALSE(clock.closeScreenAd()) << "close is offered once the ad has run";
    // The one line allowed is the opening. A reward or a closing here would have come too soon.
    EXPECT_LE(log.size(), 1u) << "nothing ends early";
    pollAt(start + c.endsAfter);
    // A watched ad waits for the player's close; the sandbox player skips on his own.
    if (c.show == SandboxShow::Completed) {
        EXPECT_TRUE(clock.closeScreenAd());
    }
    // The close above only sets the ending in motion; this poll at the same time delivers its
    // callbacks.
    pollAt(start + c.endsAfter);
    EXPECT_EQ(log, c.callbacks);
    EXPECT_FALSE(clock.screenAd());
    EXPECT_FALSE(received->show());
}

// The reward is granted between opening and closing. A skipped ad ends after 1 of its 7 seconds
// with no reward line, and a failed show leaves no callback at all. The failed case uses 0.01 so
// that the check just before the end falls on the start itself.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdColonyShow,
                         testing::Values(ShowCase{"InterstitialCompleted",
                                                  kInterstitial,
                                                  SandboxShow::Completed,
                                                  7,
                                                  {"opened vz_inter", "closed vz_inter"}},
                                         ShowCase{"InterstitialFailed", kInterstitial, SandboxShow::Failed, 0.01, {}},
                                         ShowCase{"RewardedCompletedIsGranted",
                                                  kRewarded,
                                                  SandboxShow::Completed,
                                                  7,
                                                  {"opened vz_reward", "reward vz_reward success", "closed vz_reward"}},
                                         ShowCase{"RewardedSkippedEarnsNothing",
                                                  kRewarded,
                                                  SandboxShow::Skipped,
                                                  1,
                                                  {"opened vz_reward", "closed vz_reward"}}),
                         [](const auto& testCase) { return std::string(testCase.param.title); });

TEST_F(AdColonySdkTest, OnlyOneFullScreenAdAtATime) {
    configure();
    receive(kInterstitial);
    // `receive` overwrites `received`, so the first ad is held here.
    const auto first = received;
    receive(kRewarded);
    ASSERT_TRUE(first->show());
    EXPECT_FALSE(received->show());
    EXPECT_FALSE(SandboxAdColony::made(*received).expired()) << "a refused show keeps the ad";
    pollAt(clock.now() + 5);
    ASSERT_TRUE(clock.closeScreenAd());
    // No poll stands between the close and this show: the screen is free again as soon as the
    // close returns.
    EXPECT_TRUE(received->show());
}

TEST_F(AdColonySdkTest, AdViewsJoinTheScreenWhenLoadedAndEachRequestAddsOne) {
    configure();
    const auto top = sdk.requestAdView(kBanner, kBannerSize, AdPosition::Top);
    const auto bottom = sdk.requestAdView(kBanner, kBannerSize, AdPosition::Bottom);
    EXPECT_TRUE(sdk.visibleBanners().empty());
    pollAt(clock.now() + 0.5);
    EXPECT_EQ(log, (Lines{"view loaded vz_banner", "view loaded vz_banner"}));
    // The banners come in the order they were requested, which the checks by index below rely on.
    const auto banners = sdk.visibleBanners();
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].position, AdPosition::Top);
    EXPECT_EQ(banners[1].position, AdPosition::Bottom);
    EXPECT_EQ(banners[1].size.height, 50);

    top->destroy();
    ASSERT_EQ(sdk.visibleBanners().size(), 1u);
    EXPECT_EQ(sdk.visibleBanners()[0].position, AdPosition::Bottom);

    const auto pending = sdk.requestAdView(kBanner, kBannerSize, AdPosition::Top);
    // The view is destroyed while its load is still on the clock, so the poll a second later must
    // find nothing to deliver.
    pending->destroy();
    bottom->destroy();
    pollAt(clock.now() + 1);
    EXPECT_EQ(log.size(), 2u) << "a view destroyed before it loaded is never heard of";
    EXPECT_TRUE(sdk.visibleBanners().empty());
    // The two views that loaded stay in the record after they are destroyed, and the one dropped
    // before loading does not join them.
    EXPECT_EQ(clock.shows().size(), 2u);
}

TEST_F(AdColonySdkTest, AdViewCallbacksAreRecordedAsAdColonysWithTheirZone) {
    configure();
    format(AdFormat::Banner).fill = 1;
    sdk.requestAdView(kBanner, kBannerSize, AdPosition::Top);
    pollAt(clock.now() + 0.5);
    format(AdFormat::Banner).fill = 0;
    sdk.requestAdView(kBanner, kBannerSize, AdPosition::Bottom);
    pollAt(clock.now() + 0.5);

    const auto B = AdFormat::Banner;
    const auto C = AdNetworkKind::AdColony;
    const auto& callbacks = clock.callbacks();
    // The size is unsigned, so with fewer than two records the index below would wrap round to a
    // huge number.
    ASSERT_GE(callbacks.size(), 2u);
    // The first field is the frame. `configure` took frame 1, so the loaded view is heard of in
    // frame 2 and the failed one in frame 3.
    EXPECT_EQ(callbacks[callbacks.size() - 2], (AdRecord{2, C, B, kBanner, "onAdViewLoaded", ""}));
    EXPECT_EQ(callbacks.back(), (AdRecord{3, C, B, kBanner, "onAdViewFailedToLoad", "no fill"}));
    const auto dumped = clock.toJson()["callbacks"].back();
    EXPECT_EQ(dumped["network"], "adcolony");
    // The dump files an AdColony id under "zone", and the key "unit" must be absent.
    EXPECT_EQ(dumped["zone"], kBanner);
    EXPECT_FALSE(dumped.contains("unit"));
}

TEST_F(AdColonySdkTest, AViewThatFailedToLoadIsLetGoAndCanStillBeDestroyed) {
    configure();
    format(AdFormat::Banner).fill = 0;
    auto view = sdk.requestAdView(kBanner, kBannerSize, AdPosition::Top);
    const std::weak_ptr<AdView> watched = view;
    pollAt(clock.now() + 0.5);
    ASSERT_EQ(log, Lines{"view failed vz_banner"});
    EXPECT_NO_THROW(view->destroy());
    // This lets go of the test's own pointer, so if the weak one has not expired, something else
    // still holds the view.
    view.reset();
    EXPECT_TRUE(watched.expired()) << "the SDK holds no failed view";
}

TEST_F(AdColonySdkTest, ANetworkThatGoesAwayDeliversNothing) {
    {
        // This second SDK shares the fixture's clock and goes out of scope with its configuration
        // still pending. Its destruction must withdraw that work, or the clock would later call
        // into an object that is gone.
        SandboxAdColony other(profile, clock, zones());
        other.onConfigurationCompleted.subscribe([&](const std::vector<Zone>&) { log.push_back("heard"); });
        other.configure("app-2", options, {kInterstitial});
    }
    pollAt(1.0);
    EXPECT_TRUE(log.empty());
    // The queue must be empty as well, so the work was taken back rather than just left unheard.
    EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(AdColonySdkTest, RecordsCallsCallbacksAndShowsWithTheirFrames) {
    sdk.configure("app-1", options, {kInterstitial});  // frame 0
    pollAt(0.3);                                       // frame 1
    sdk.requestInterstitial(kInterstitial);
    pollAt(0.8);  // frame 2
    ASSERT_TRUE(received->show());
    pollAt(0.8);  // frame 3
    // The ad opened at 0.8 and runs the default 5 seconds, so 5.8 is the first moment at which it
    // can be closed.
    pollAt(5.8);  // frame 4: the ad has run and offers close
    ASSERT_TRUE(clock.closeScreenAd());
    pollAt(5.8);  // frame 5

    const auto I = AdFormat::Interstitial;
    const auto C = AdNetworkKind::AdColony;
    // Calls carry the frame they were made in, that of the last poll. `configure` concerns no
    // single format, so it has none and is filed under the app id.
    EXPECT_EQ(clock.calls(), (SandboxClock::Records{{0, C, std::nullopt, "app-1", "configure", kInterstitial, true},
                                                    {1, C, I, kInterstitial, "requestInterstitial", "", true},
                                                    {2, C, I, kInterstitial, "show", ""}}));
    // Callbacks carry the frame that delivered them: the show called in frame 2 opens in frame 3,
    // and the close made after frame 4 is heard in frame 5.
    EXPECT_EQ(clock.callbacks(),
              (SandboxClock::Records{{1, C, std::nullopt, "app-1", "onConfigurationCompleted", kInterstitial},
                                     {2, C, I, kInterstitial, "onRequestInterstitial", ""},
                                     {3, C, I, kInterstitial, "onOpened", ""},
                                     {5, C, I, kInterstitial, "onClosed", "completed"}}));
    // A show is one record, with the frame it was called in, 2, and the ending it came to later.
    EXPECT_EQ(clock.shows(), (SandboxClock::Records{{2, C, I, kInterstitial, "show", "completed"}}));
}

}  // namespace
}  // namespace vantoro::adcolony
