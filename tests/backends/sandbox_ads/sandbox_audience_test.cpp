/*
 * Tests the sandbox Audience Network SDK on a clock that moves only when a test polls it. A test
 * changes the profile, initialises the SDK, calls an ad object and then polls at a chosen time;
 * the callbacks arrive during the poll, not inside the call. The fixture writes an ad's callbacks
 * as words into one log, so order and number are checked by comparing lists. Two parameterised
 * tests cover how a load and a show can end, and the rest cover initialisation, disposal,
 * competing ads, banners and the clock's records. Polls take absolute times, so later steps count
 * from the clock's present time.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sandbox_ads/sandbox_audience.h"

namespace vantoro::audience {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kBanner = "1234567890123456_1111111111111111";
constexpr const char* kInterstitial = "1234567890123456_2222222222222222";
constexpr const char* kRewarded = "1234567890123456_3333333333333333";

class AudienceSdkTest : public testing::Test {
protected:
    // Returns a reference into the profile, so assigning to it changes what the already built SDK
    // will do. The enum's value is the index into the formats.
    SandboxFormatProfile& format(AdFormat f) { return profile.formats[static_cast<std::size_t>(f)]; }
    // The frame number goes up before the poll: work done before the first poll belongs to frame 0
    // and the first poll is frame 1.
    void pollAt(double t) { clock.poll(t, ++frame); }
    // The answer is due exactly at the delay, so one poll there is enough and leaves the clock at
    // that time. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void initialise() {
        sdk.initialize();
        pollAt(profile.init.delay);
        ASSERT_TRUE(sdk.isInitialized());
    }
    // The callbacks capture the fixture and not the ad, so they do not keep the ad alive and the
    // log can still be read after it is gone.
    void listen(FullScreenAd& ad) {
        ad.onLoaded = [this] { log.push_back("loaded"); };
        ad.onFailed = [this](const std::string& e) { log.push_back("failed: " + e); };
        ad.onImpression = [this] { log.push_back("impression"); };
        ad.onClosed = [this] { log.push_back("closed"); };
        ad.onScreenDestroyed = [this] { log.push_back("destroyed"); };
    }
    void listen(RewardedVideoAd& ad) {
        // The cast picks the overload for the base class; without it this function would call
        // itself without end.
        listen(static_cast<FullScreenAd&>(ad));
        ad.onRewardConfirmed = [this] { log.push_back("reward confirmed"); };
        ad.onRewardNotConfirmed = [this] { log.push_back("reward not confirmed"); };
    }
    void listen(AdView& view) {
        view.onLoaded = [this] { log.push_back("loaded"); };
        view.onFailed = [this](const std::string& e) { log.push_back("failed: " + e); };
        view.onImpression = [this] { log.push_back("impression"); };
    }

    SandboxNetworkProfile profile;
    SandboxClock clock{1};
    SandboxAudience sdk{profile, clock};
    Lines log;
    std::uint64_t frame = 0;
};

TEST_F(AudienceSdkTest, InitialisesAfterTheProfilesDelayOrFailsAndThenRefusesLoads) {
    Lines answers;
    sdk.initialize([&](bool ok, const std::string&) { answers.push_back(ok ? "ok" : "failed"); });
    pollAt(0.29);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(sdk.isInitialized());
    pollAt(0.3);
    EXPECT_EQ(answers, Lines{"ok"});
    EXPECT_TRUE(sdk.isInitialized());

    // Set after the first SDK has answered, so only the second one, on the same clock, fails to
    // initialise.
    profile.init.fail = true;
    SandboxAudience failing(profile, clock);
    failing.initialize([&](bool ok, const std::string&) { answers.push_back(ok ? "ok" : "failed"); });
    pollAt(1.0);
    EXPECT_EQ(answers, (Lines{"ok", "failed"}));
    EXPECT_FALSE(failing.isInitialized());
    auto ad = failing.createInterstitial(kInterstitial);
    listen(*ad);
    ad->loadAd();
    EXPECT_TRUE(log.empty()) << "never inside the call";
    pollAt(1.0);
    EXPECT_EQ(log, Lines{"failed: the SDK is not initialised"});
}

struct LoadCase {
    const char* title;
    double fill;
    std::optional<double> loadDelay;
    double timeout;
    // Seconds after loadAd at which the one answer is due: the load delay or the timeout,
    // whichever is smaller.
    double answersAt;
    const char* answer;
};

// GoogleTest finds this by argument-dependent lookup and prints the title instead of the raw bytes
// of the parameter.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.title; }

class AudienceLoad : public AudienceSdkTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(AudienceLoad, AnswersOnceAsTheProfileSaysAtTheRightTime) {
    const auto& c = GetParam();
    format(AdFormat::Rewarded) = {.fill = c.fill, .loadDelay = c.loadDelay, .timeout = c.timeout};
    initialise();
    auto ad = sdk.createRewardedVideo(kRewarded);
    listen(*ad);
    const double start = clock.now();
    ad->loadAd();
    pollAt(start + c.answersAt - 0.01);
    EXPECT_TRUE(log.empty());
    pollAt(start + c.answersAt);
    EXPECT_EQ(log, Lines{c.answer});
    // Long after both the delay and the timeout, a late result must not add a second answer: in
    // SlowerThanTheTimeOut the timeout answers at 12 s and the load would have come at 40 s.
    pollAt(start + 100);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(ad->isAdValid(), std::string(c.answer) == "loaded");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AudienceLoad,
                         testing::Values(LoadCase{"Fill", 1.0, 0.5, 30, 0.5, "loaded"},
                                         LoadCase{"NoFill", 0.0, 2.0, 30, 2.0, "failed: no fill"},
                                         LoadCase{"NeverAnswersSoTimesOut", 1.0, std::nullopt, 30, 30,
                                                  "failed: the load timed out after 30 s"},
                                         LoadCase{"SlowerThanTheTimeOut", 1.0, 40, 12, 12,
                                                  "failed: the load timed out after 12 s"}),
                         [](const auto& testCase) { return std::string(testCase.param.title); });

struct ShowCase {
    const char* title;
    AdFormat format;
    SandboxShow show;
    // Seconds from show to the end. The failed cases use 0.01 because the test polls 0.01 earlier,
    // which is then the moment of the show and not a time before it.
    double endsAfter;
    Lines callbacks;  // after the show call, in order
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.title; }

class AudienceShow : public AudienceSdkTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(AudienceShow, EndsAsTheProfileSays) {
    const auto& c = GetParam();
    format(c.format).show = c.show;
    format(c.format).length = 7;
    initialise();
    std::shared_ptr<FullScreenAd> ad;
    if (c.format == AdFormat::Rewarded) {
        // The overload of listen is chosen by the static type, so it is called before the pointer
        // becomes a FullScreenAd; otherwise the two reward callbacks would not be set.
        auto rewarded = sdk.createRewardedVideo(kRewarded);
        listen(*rewarded);
        ad = rewarded;
    } else {
        ad = sdk.createInterstitial(kInterstitial);
        listen(*ad);
    }
    ad->loadAd();
    pollAt(clock.now() + 0.5);
    log.clear();
    const double start = clock.now();
    EXPECT_EQ(ad->show(), c.show != SandboxShow::Failed);
    EXPECT_FALSE(ad->isAdValid()) << "one load serves one show, even a failed one";
    pollAt(start);
    if (c.show != SandboxShow::Failed) {
        ASSERT_TRUE(clock.screenAd());
        EXPECT_EQ(clock.screenAd()->format, c.format);
    }
    pollAt(start + c.endsAfter - 0.01);
    EXPECT_FALSE(clock.closeScreenAd()) << "close is offered once the ad has run";
    EXPECT_LE(log.size(), 1u) << "nothing ends early";
    pollAt(start + c.endsAfter);
    // A watched ad waits for the player's close; the sandbox player skips on his own.
    if (c.show == SandboxShow::Completed) {
        EXPECT_TRUE(clock.closeScreenAd());
    }
    // Closing only queues its callbacks; a second poll at the same time delivers them.
    pollAt(start + c.endsAfter);
    EXPECT_EQ(log, c.callbacks);
    EXPECT_FALSE(clock.screenAd());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AudienceShow,
    testing::Values(ShowCase{"InterstitialCompleted",
                             AdFormat::Interstitial,
                             SandboxShow::Completed,
                             7,
                             {"impression", "closed", "destroyed"}},
                    ShowCase{"InterstitialSkipped",
                             AdFormat::Interstitial,
                             SandboxShow::Skipped,
                             1,
                             {"impression", "closed", "destroyed"}},
                    ShowCase{"InterstitialFailed", AdFormat::Interstitial, SandboxShow::Failed, 0.01, {}},
                    ShowCase{"RewardedCompleted",
                             AdFormat::Rewarded,
                             SandboxShow::Completed,
                             7,
                             {"impression", "reward confirmed", "closed", "destroyed"}},
                    ShowCase{"RewardedSkippedIsNeverClosed",
                             AdFormat::Rewarded,
                             SandboxShow::Skipped,
                             1,
                             {"impression", "reward not confirmed", "destroyed"}},
                    ShowCase{"RewardedFailed", AdFormat::Rewarded, SandboxShow::Failed, 0.01, {}}),
    [](const auto& testCase) { return std::string(testCase.param.title); });

TEST_F(AudienceSdkTest, DisposingOnCloseStillLetsTheScreenGoAwayButDropsAPendingLoad) {
    initialise();
    auto ad = sdk.createRewardedVideo(kRewarded);
    listen(*ad);
    // Replaces the handler set by listen. Disposing inside a callback must not cut off the
    // screen-destroyed callback that follows it.
    ad->onClosed = [&] {
        log.push_back("closed");
        ad->dispose();
    };
    ad->loadAd();
    pollAt(clock.now() + 0.5);
    ASSERT_TRUE(ad->show());
    pollAt(clock.now() + 5);
    ASSERT_TRUE(clock.closeScreenAd());
    pollAt(clock.now());
    EXPECT_EQ(log, (Lines{"loaded", "impression", "reward confirmed", "closed", "destroyed"}));

    auto other = sdk.createInterstitial(kInterstitial);
    listen(*other);
    log.clear();
    other->loadAd();
    // No poll lies between the load and the dispose, so the load is still pending and must vanish
    // without a loaded or failed callback.
    other->dispose();
    pollAt(clock.now() + 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(other->show());
}

TEST_F(AudienceSdkTest, OnlyOneFullScreenAdAtATimeAndAGoneObjectHearsNothing) {
    initialise();
    auto first = sdk.createInterstitial(kInterstitial);
    auto second = sdk.createRewardedVideo(kRewarded);
    listen(*first);
    first->loadAd();
    second->loadAd();
    pollAt(clock.now() + 0.5);
    ASSERT_TRUE(second->isAdValid()) << "an object without callbacks still loads";
    ASSERT_TRUE(first->show());
    EXPECT_FALSE(second->show());
    EXPECT_TRUE(second->isAdValid()) << "a refused show keeps the ad";
    // This is the only owner in the test, and no poll has run since the show, so the impression is
    // still undelivered; it must be dropped and not call into an object that is gone.
    first.reset();
    pollAt(clock.now() + 10);
    EXPECT_EQ(log, Lines{"loaded"});
}

TEST_F(AudienceSdkTest, ABannerShowsWhereAskedAndMovesToACustomOffset) {
    initialise();
    auto view = sdk.createAdView(kBanner, AdSize::BannerHeight50);
    listen(*view);
    EXPECT_FALSE(view->show(AdPosition::Top)) << "not loaded yet";
    view->loadAd();
    pollAt(clock.now() + 0.5);
    ASSERT_EQ(log, Lines{"loaded"});
    EXPECT_TRUE(sdk.visibleBanners().empty()) << "loading does not show";

    ASSERT_TRUE(view->show(AdPosition::Top));
    pollAt(clock.now());
    EXPECT_EQ(log, (Lines{"loaded", "impression"}));
    ASSERT_EQ(sdk.visibleBanners().size(), 1u);
    EXPECT_EQ(sdk.visibleBanners()[0].position, AdPosition::Top);

    // The overload with two numbers makes the position Custom. The visible banner changes at once,
    // without a poll, and the record of shows stays at one.
    ASSERT_TRUE(view->show(10.0, 120.0));
    EXPECT_EQ(sdk.visibleBanners()[0].position, AdPosition::Custom);
    EXPECT_DOUBLE_EQ(sdk.visibleBanners()[0].xOffset, 10.0);
    EXPECT_DOUBLE_EQ(sdk.visibleBanners()[0].yOffset, 120.0);
    EXPECT_EQ(clock.shows().size(), 1u) << "moving a banner is not a new show";

    view->dispose();
    EXPECT_TRUE(sdk.visibleBanners().empty());
    auto next = sdk.createAdView(kBanner, AdSize::BannerHeight50);
    next->loadAd();
    pollAt(clock.now() + 0.5);
    ASSERT_TRUE(next->show(AdPosition::Bottom));
    ASSERT_EQ(sdk.visibleBanners().size(), 1u);
    EXPECT_EQ(sdk.visibleBanners()[0].position, AdPosition::Bottom);
}

TEST_F(AudienceSdkTest, ABannerThatFailsIsNotShownAndAnSdkThatGoesAwayDeliversNothing) {
    format(AdFormat::Banner).fill = 0.0;
    initialise();
    auto view = sdk.createAdView(kBanner, AdSize::BannerHeight50);
    listen(*view);
    view->loadAd();
    pollAt(clock.now() + 0.5);
    EXPECT_EQ(log, Lines{"failed: no fill"});
    EXPECT_FALSE(view->show(AdPosition::Bottom));

    {
        // The inner scope destroys the SDK while its initialisation is still waiting. The callback
        // must not run, so the log keeps its single failure, and no entry may stay pending in the
        // clock.
        SandboxAudience other(profile, clock);
        other.initialize([&](bool, const std::string&) { log.push_back("init"); });
    }
    pollAt(clock.now() + 1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(AudienceSdkTest, RecordsCallsCallbacksAndShowsWithTheirFrames) {
    sdk.initialize();  // frame 0
    pollAt(0.3);       // frame 1
    auto ad = sdk.createInterstitial(kInterstitial);
    ad->registerWith("AdEngine");
    ad->loadAd();
    pollAt(0.8);  // frame 2
    ASSERT_TRUE(ad->show());
    pollAt(0.8);  // frame 3
    pollAt(5.8);  // frame 4: the ad has run and offers close
    ASSERT_TRUE(clock.closeScreenAd());
    pollAt(5.8);  // frame 5

    // Rows read: frame, network, format, id, name, detail. A call carries the frame of the last
    // poll before it, a callback the frame of the poll that delivered it: close is called in frame
    // 4 and reported in frame 5. The trailing true is expected on initialize and loadAd alone.
    const auto I = AdFormat::Interstitial;
    const auto A = AdNetworkKind::Audience;
    EXPECT_EQ(clock.calls(), (SandboxClock::Records{{0, A, std::nullopt, "", "initialize", "", true},
                                                    {1, A, I, kInterstitial, "create", ""},
                                                    {1, A, I, kInterstitial, "register", "AdEngine"},
                                                    {1, A, I, kInterstitial, "loadAd", "", true},
                                                    {2, A, I, kInterstitial, "show", ""}}));
    EXPECT_EQ(clock.callbacks(), (SandboxClock::Records{{1, A, std::nullopt, "", "initialized", ""},
                                                        {2, A, I, kInterstitial, "loaded", ""},
                                                        {3, A, I, kInterstitial, "impression", ""},
                                                        {5, A, I, kInterstitial, "closed", ""},
                                                        {5, A, I, kInterstitial, "screenDestroyed", ""}}));
    EXPECT_EQ(clock.shows(), (SandboxClock::Records{{2, A, I, kInterstitial, "show", "completed"}}));
}

}  // namespace
}  // namespace vantoro::audience
