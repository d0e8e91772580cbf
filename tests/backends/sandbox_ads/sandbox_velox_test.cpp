/*
 * Runs the sandbox Velox SDK through initialising, loading, showing and closing ads, with time
 * under the test's control. The SDK reads its behaviour from a profile and queues its answers on a
 * SandboxClock, so a call is followed by a poll before its callback is expected. Listeners and
 * banner options turn the callbacks into lines of text, which makes both their content and their
 * order comparable. A full-screen ad also occupies the clock's screen until it is closed or
 * skipped, and the SDK reports that ending through a later callback.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sandbox_ads/sandbox_velox.h"

namespace vantoro::velox {
namespace {

// Every callback as one line of text, in the order they arrive.
struct Log {
    std::vector<std::string> lines;
};

// One object plays all three listener roles, so initialisation, load and show callbacks land in a
// single log and their relative order can be checked.
class RecordingListener final : public InitializationListener, public LoadListener, public ShowListener {
public:
    explicit RecordingListener(Log& log) : log_(log) {}
    void onInitializationComplete() override { add("init complete"); }
    // The error code goes into the line and the message text is ignored, so rewording a message
    // does not break these tests.
    void onInitializationFailed(InitializationError error, const std::string&) override {
        add("init failed " + std::string(name(error)));
    }
    void onAdLoaded(const std::string& unit) override { add("loaded " + unit); }
    void onAdFailedToLoad(const std::string& unit, LoadError error, const std::string&) override {
        add("load failed " + unit + " " + std::string(name(error)));
    }
    void onShowFailure(const std::string& unit, ShowError error, const std::string&) override {
        add("show failed " + unit + " " + std::string(name(error)));
    }
    void onShowStart(const std::string& unit) override { add("start " + unit); }
    void onShowClick(const std::string& unit) override { add("click " + unit); }
    void onShowComplete(const std::string& unit, ShowCompletionState state) override {
        add("complete " + unit + (state == ShowCompletionState::Completed ? " completed" : " skipped"));
    }

private:
    void add(std::string line) { log_.lines.push_back(std::move(line)); }
    // Held by reference, so the Log must outlive the listener; the fixture declares log first for
    // the same lifetime order.
    Log& log_;
};

using Lines = std::vector<std::string>;

class VeloxSdkTest : public testing::Test {
protected:
    // Gives a reference into the profile the SDK is using, indexed by the enum's value, so
    // assigning to it changes how later loads and shows behave.
    SandboxFormatProfile& format(AdFormat f) { return profile.formats[static_cast<std::size_t>(f)]; }

    // Raises the frame before polling: the first poll is frame 1, and whatever a test does before
    // it is recorded under frame 0.
    void pollAt(double t) { clock.poll(t, ++frame); }
    // Initialises at t = 0 and polls until it has completed, then forgets the log.
    void initialise() {
        sdk.initialize("game-1", true, listener);
        // Polls at the delay itself, not at now plus the delay, so this works only while the clock
        // still stands at zero.
        pollAt(profile.init.delay);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // would still run on.
        ASSERT_TRUE(sdk.isInitialized());
        log.lines.clear();
    }
    void loadReady(const std::string& unit) {
        sdk.load(unit, listener);
        // Relies on the default load delay of 0.5; a test that sets a longer one has to load and
        // poll by itself.
        pollAt(clock.now() + 0.5);
        ASSERT_EQ(log.lines.back(), "loaded " + unit);
        log.lines.clear();
    }

    // The order of the members matters: the SDK is built from the profile and the clock, and the
    // listener from the log, so each is declared after what it uses and destroyed before it. The
    // SDK sees later edits to this profile, which is how tests change its behaviour after
    // construction.
    SandboxNetworkProfile profile;
    SandboxClock clock{1};
    SandboxVelox sdk{profile, clock};
    Log log;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>(log);
    std::uint64_t frame = 0;
};

TEST_F(VeloxSdkTest, InitialisationCompletesAfterTheProfilesDelayNeverInsideTheCall) {
    sdk.initialize("game-1", true, listener);
    EXPECT_TRUE(log.lines.empty());
    pollAt(0.29);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(sdk.isInitialized());
    pollAt(0.3);
    EXPECT_EQ(log.lines, Lines{"init complete"});
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_TRUE(sdk.testMode());

    // A repeated call on an initialised SDK is answered again, still not inside the call but
    // without a second 0.3 wait: the poll at 0.31 already delivers it.
    sdk.initialize("game-1", true, listener);
    EXPECT_EQ(log.lines.size(), 1u);
    pollAt(0.31);
    EXPECT_EQ(log.lines, (Lines{"init complete", "init complete"}));
}

TEST_F(VeloxSdkTest, FailedInitialisationLeavesEveryLoadAndShowRefused) {
    // Set after the SDK was built but before initialize, which is early enough for the failure to
    // take effect.
    profile.init.fail = true;
    sdk.initialize("game-1", true, listener);
    pollAt(0.3);
    EXPECT_EQ(log.lines, Lines{"init failed INTERNAL_ERROR"});
    EXPECT_FALSE(sdk.isInitialized());

    sdk.load("Interstitial_Android", listener);
    sdk.show("Interstitial_Android", listener);
    // Both refusals are queued rather than reported inside the calls, and arrive in the order of
    // the calls.
    pollAt(0.4);
    EXPECT_EQ(log.lines, (Lines{"init failed INTERNAL_ERROR", "load failed Interstitial_Android NOT_INITIALIZED",
                                "show failed Interstitial_Android NOT_INITIALIZED"}));
}

struct LoadCase {
    const char* title;
    double fill;
    std::optional<double> loadDelay;
    double timeout;
    // Seconds from the load call to its single answer.
    double answersAt;
    const char* answer;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.title; }

class VeloxLoad : public VeloxSdkTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(VeloxLoad, AnswersAsTheProfileSaysAtTheRightTime) {
    const auto& c = GetParam();
    format(AdFormat::Rewarded) = {.fill = c.fill, .loadDelay = c.loadDelay, .timeout = c.timeout};
    initialise();
    const double start = clock.now();
    sdk.load("Rewarded_Android", listener);
    EXPECT_TRUE(log.lines.empty());
    // Polls 0.01 s before the expected time and then at it, which pins the answer from both sides.
    pollAt(start + c.answersAt - 0.01);
    EXPECT_TRUE(log.lines.empty());
    pollAt(start + c.answersAt);
    EXPECT_EQ(log.lines, Lines{c.answer});
    // Goes far past every delay in the table, so a second answer would show: the 30 s timeout
    // after a fill at 0.5, or the fill due at 40 after a timeout at 12.
    pollAt(start + 100);
    EXPECT_EQ(log.lines.size(), 1u) << "a load answers once";
}

// Whichever comes first, the load delay or the timeout, decides the answer. A delay of 40 with a
// timeout of 12 gives TIMEOUT at 12, and no delay at all gives it at 30. A load without fill still
// waits its full delay, here 2 seconds, before it says NO_FILL.
INSTANTIATE_TEST_SUITE_P(Outcomes, VeloxLoad,
                         testing::Values(LoadCase{"Fill", 1.0, 0.5, 30, 0.5, "loaded Rewarded_Android"},
                                         LoadCase{"NoFill", 0.0, 2.0, 30, 2.0, "load failed Rewarded_Android NO_FILL"},
                                         LoadCase{"NeverAnswersSoTimesOut", 1.0, std::nullopt, 30, 30,
                                                  "load failed Rewarded_Android TIMEOUT"},
                                         LoadCase{"SlowerThanTheTimeOut", 1.0, 40, 12, 12,
                                                  "load failed Rewarded_Android TIMEOUT"}),
                         [](const auto& testCase) { return std::string(testCase.param.title); });

struct ShowCase {
    const char* title;
    SandboxShow show;
    // Seconds from the show call until the outcome is due.
    double endsAfter;
    Lines callbacks;
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.title; }

class VeloxShow : public VeloxSdkTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(VeloxShow, ReportsTheOutcomeAfterTheAdHasRun) {
    const auto& c = GetParam();
    format(AdFormat::Rewarded).show = c.show;
    // Differs from the default of 5, so an ending after 7 seconds proves that the profile's length
    // is used.
    format(AdFormat::Rewarded).length = 7;
    initialise();
    loadReady("Rewarded_Android");
    const double start = clock.now();
    sdk.show("Rewarded_Android", listener);
    EXPECT_TRUE(log.lines.empty());
    // Polls without moving time, which delivers what the show call queued: the start line, or the
    // failure line when the show is set to fail.
    pollAt(start);
    if (c.show != SandboxShow::Failed) {
        ASSERT_TRUE(clock.screenAd());
        EXPECT_EQ(clock.screenAd()->format, AdFormat::Rewarded);
    }
    pollAt(start + c.endsAfter - 0.01);
    // Refused for a different reason in each case: the watched ad is at 6.99 of 7 seconds, the
    // skipped one has not run in full either, and the failed one never reached the screen.
    EXPECT_FALSE(clock.closeScreenAd()) << "close is offered once the ad has run";
    EXPECT_EQ(log.lines.size(), 1u) << "nothing ends early";
    pollAt(start + c.endsAfter);
    // A watched ad waits for the player's close; the sandbox player skips on his own.
    if (c.show == SandboxShow::Completed) {
        EXPECT_TRUE(clock.closeScreenAd());
    }
    // Ending the ad only queues the completion callback, so one more poll at the same time is
    // needed to deliver it.
    pollAt(start + c.endsAfter);
    EXPECT_EQ(log.lines, c.callbacks);
    EXPECT_FALSE(clock.screenAd());
    // A show that fails is not recorded as a show.
    EXPECT_EQ(clock.shows().size(), c.show == SandboxShow::Failed ? 0u : 1u);
}

// With a length of 7, the watched ad ends at 7 by a close and the skipped one ends by itself after
// 1 second. The failed show has already reported at the first poll; its 0.01 keeps the poll just
// before the end at about the start instead of earlier.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VeloxShow,
    testing::Values(
        ShowCase{
            "Completed", SandboxShow::Completed, 7, {"start Rewarded_Android", "complete Rewarded_Android completed"}},
        ShowCase{"Skipped", SandboxShow::Skipped, 1, {"start Rewarded_Android", "complete Rewarded_Android skipped"}},
        ShowCase{"Failed", SandboxShow::Failed, 0.01, {"show failed Rewarded_Android INTERNAL_ERROR"}}),
    [](const auto& testCase) { return std::string(testCase.param.title); });

TEST_F(VeloxSdkTest, ShowNeedsALoadedAdOfAFullScreenUnitAndNothingElseOnScreen) {
    initialise();
    sdk.show("Interstitial_Android", listener);
    // load serves full-screen units only, so an unknown unit and a banner unit are refused alike.
    sdk.load("Nope", listener);
    sdk.load("Banner_Android", listener);
    pollAt(clock.now());
    EXPECT_EQ(log.lines, (Lines{"show failed Interstitial_Android NOT_READY", "load failed Nope INVALID_ARGUMENT",
                                "load failed Banner_Android INVALID_ARGUMENT"}));
    log.lines.clear();

    loadReady("Interstitial_Android");
    loadReady("Rewarded_Android");
    // The first show takes the screen within the call, before its start callback is delivered, so
    // the two after it are refused although all three come before a single poll. The third asks
    // for the very unit on screen and still gets ALREADY_SHOWING; NOT_READY appears further down,
    // once the screen is free.
    sdk.show("Interstitial_Android", listener);
    sdk.show("Rewarded_Android", listener);
    sdk.show("Interstitial_Android", listener);
    pollAt(clock.now());
    EXPECT_EQ(log.lines, (Lines{"start Interstitial_Android", "show failed Rewarded_Android ALREADY_SHOWING",
                                "show failed Interstitial_Android ALREADY_SHOWING"}));
    // Five seconds is the default length, so close is on offer from here.
    pollAt(clock.now() + 5);
    ASSERT_TRUE(clock.closeScreenAd());
    pollAt(clock.now());
    log.lines.clear();
    sdk.show("Interstitial_Android", listener);
    pollAt(clock.now());
    EXPECT_EQ(log.lines, Lines{"show failed Interstitial_Android NOT_READY"}) << "one load serves one show";
}

TEST_F(VeloxSdkTest, AListenerGoneBeforeItsAnswerMissesItButTheAdStillLoads) {
    initialise();
    sdk.load("Interstitial_Android", listener);
    // Drops the last owner. The SDK does not keep listeners alive, so a caller has to hold its
    // listener for as long as it wants answers.
    listener.reset();
    pollAt(clock.now() + 0.5);
    EXPECT_TRUE(log.lines.empty());
    // A callback whose listener is gone is not recorded either, so this list shows what was
    // delivered and not what was due.
    EXPECT_EQ(clock.callbacks().size(), 1u) << "only the initialisation was delivered";

    listener = std::make_shared<RecordingListener>(log);
    // The loaded ad belongs to the SDK and not to the listener that asked for it, so a new
    // listener can show it.
    sdk.show("Interstitial_Android", listener);
    pollAt(clock.now());
    EXPECT_EQ(log.lines, Lines{"start Interstitial_Android"});
}

TEST_F(VeloxSdkTest, ASdkThatGoesAwayDeliversNothingMore) {
    {
        // Ends its life with the initialisation answer still queued. The clock lives on, so the
        // SDK has to withdraw its callbacks when destroyed, or the poll below would run one for an
        // object that no longer exists. The fixture's own SDK is unused here, so pending counts
        // only what this one left.
        SandboxVelox other(profile, clock);
        other.initialize("game-2", false, listener);
    }
    pollAt(1.0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(clock.pending(), 0u);
}

TEST_F(VeloxSdkTest, SeededFillRepeatsAcrossRuns) {
    // Builds its own profile, clock, SDK and log, so each run starts the random draws afresh and
    // shares nothing with the fixture.
    const auto run = [](std::uint64_t seed) {
        SandboxNetworkProfile p;
        p.formats[static_cast<std::size_t>(AdFormat::Interstitial)].fill = 0.5;
        SandboxClock c(seed);
        SandboxVelox s(p, c);
        Log l;
        auto runListener = std::make_shared<RecordingListener>(l);
        s.initialize("g", true, runListener);
        // One second is past the 0.3 initialisation delay, and the poll at 2 is past the load
        // delay of 0.5, so each stage finishes in one poll.
        c.poll(1, 1);
        for (int i = 0; i < 20; ++i) s.load("Interstitial_Android", runListener);
        c.poll(2, 2);
        return l.lines;
    };
    const auto first = run(5);
    EXPECT_EQ(first, run(5));
    // Twenty loads at a fill of one half give enough draws for two seeds to differ; since both
    // seeds are fixed, the outcome is the same in every run.
    EXPECT_NE(first, run(6));
}

// Banner callbacks as lines, from the options the banner calls take.
struct BannerLog {
    Lines lines;
    // The callbacks capture this, so the BannerLog must stay alive and in place until the last
    // poll that could deliver one of them.
    BannerLoadOptions load() {
        return {.loaded = [this] { lines.push_back("loaded"); },
                .error = [this](const std::string& m) { lines.push_back("error: " + m); }};
    }
    BannerShowOptions show() {
        return {.shown = [this] { lines.push_back("shown"); },
                .hidden = [this] { lines.push_back("hidden"); },
                .clicked = [this] { lines.push_back("clicked"); }};
    }
};

TEST_F(VeloxSdkTest, BannerLoadsAtTheAnchorSetBeforeItShowsAndHidesWithOrWithoutDestroy) {
    initialise();
    BannerLog banner;
    sdk.setBannerAnchor(BannerAnchor::TopCenter);
    sdk.loadBanner("Banner_Android", banner.load());
    // The anchor is taken when loadBanner is called, so this later change does not move the banner
    // already loading.
    sdk.setBannerAnchor(BannerAnchor::BottomCenter);
    EXPECT_FALSE(sdk.isBannerLoaded());
    pollAt(clock.now() + 0.5);
    EXPECT_EQ(banner.lines, Lines{"loaded"});
    EXPECT_TRUE(sdk.isBannerLoaded());
    EXPECT_FALSE(sdk.visibleBanner()) << "loading does not show";

    sdk.showBanner("Banner_Android", banner.show());
    // The banner is visible as soon as showBanner returns, while the shown callback waits for the
    // next poll.
    ASSERT_TRUE(sdk.visibleBanner());
    EXPECT_EQ(sdk.visibleBanner()->anchor, BannerAnchor::TopCenter);
    EXPECT_EQ(banner.lines, Lines{"loaded"});
    pollAt(clock.now());
    EXPECT_EQ(banner.lines, (Lines{"loaded", "shown"}));

    // Without destroy the banner stays loaded, so it can be shown again below with no new load.
    sdk.hideBanner(false);
    pollAt(clock.now());
    EXPECT_EQ(banner.lines, (Lines{"loaded", "shown", "hidden"}));
    EXPECT_TRUE(sdk.isBannerLoaded());
    EXPECT_FALSE(sdk.visibleBanner());

    sdk.showBanner("Banner_Android", banner.show());
    // Hides before any poll, yet both callbacks still arrive, shown before hidden; passing true
    // also unloads the banner.
    sdk.hideBanner(true);
    pollAt(clock.now());
    EXPECT_EQ(banner.lines, (Lines{"loaded", "shown", "hidden", "shown", "hidden"}));
    EXPECT_FALSE(sdk.isBannerLoaded());
    EXPECT_EQ(clock.shows().size(), 2u);
}

TEST_F(VeloxSdkTest, BannerFailuresReachTheErrorCallbackWithAMessage) {
    BannerLog banner;
    sdk.loadBanner("Banner_Android", banner.load());
    // Polls at 0.0 so that the refusal is delivered while the clock stays at zero, as initialise()
    // needs.
    pollAt(0.0);
    EXPECT_EQ(banner.lines, Lines{"error: the SDK is not initialised"});

    initialise();
    // With no load delay the load never answers by itself, so only the timeout of 10 seconds can
    // end it.
    format(AdFormat::Banner) = {.fill = 1.0, .loadDelay = std::nullopt, .timeout = 10};
    banner.lines.clear();
    const double start = clock.now();
    sdk.loadBanner("Banner_Android", banner.load());
    sdk.showBanner("Banner_Android", banner.show());
    pollAt(start + 9.99);
    EXPECT_TRUE(banner.lines.empty()) << "showing a banner that is not loaded does nothing";
    pollAt(start + 10);
    EXPECT_EQ(banner.lines, Lines{"error: the load timed out after 10 s"});
}

TEST_F(VeloxSdkTest, ANewerBannerLoadOrADestroyDropsTheAnswerOfAnOlderLoad) {
    initialise();
    BannerLog banner;
    sdk.loadBanner("Banner_Android", banner.load());
    pollAt(clock.now() + 0.2);
    sdk.setBannerAnchor(BannerAnchor::TopCenter);
    sdk.loadBanner("Banner_Android", banner.load());
    // The first load began at 0.3 and would answer at 0.8, which is now; the second began at 0.5
    // and answers at 1.0. The empty log shows that the newer load replaced the older one instead
    // of queueing behind it.
    pollAt(clock.now() + 0.3);
    EXPECT_TRUE(banner.lines.empty());
    pollAt(clock.now() + 0.2);
    EXPECT_EQ(banner.lines, Lines{"loaded"});
    // Empty options leave the callbacks unset, so showing and later hiding this banner adds no
    // lines to the log.
    sdk.showBanner("Banner_Android", {});
    EXPECT_EQ(sdk.visibleBanner()->anchor, BannerAnchor::TopCenter);

    sdk.hideBanner(true);
    sdk.loadBanner("Banner_Android", banner.load());
    // Destroying while the load is still under way drops its answer; the poll one second later is
    // well past the 0.5 delay and still adds nothing.
    sdk.hideBanner(true);
    pollAt(clock.now() + 1);
    EXPECT_EQ(banner.lines, Lines{"loaded"});
    EXPECT_FALSE(sdk.isBannerLoaded());
}

TEST_F(VeloxSdkTest, RecordsEveryCallCallbackAndShowWithItsFrame) {
    sdk.initialize("game-1", true, listener);  // frame 0
    pollAt(0.3);                               // frame 1
    sdk.load("Interstitial_Android", listener);
    pollAt(0.8);  // frame 2
    sdk.show("Interstitial_Android", listener);
    pollAt(0.9);  // frame 3
    // Running time counts from the show call at 0.8, not from the start callback at 0.9, so the
    // default 5 seconds end at 5.8.
    pollAt(5.8);  // frame 4: the ad has run and offers close
    ASSERT_TRUE(clock.closeScreenAd());
    pollAt(5.8);  // frame 5

    const auto I = AdFormat::Interstitial;
    const auto V = AdNetworkKind::Velox;
    // A call carries the frame of the last poll before it, so initialize has frame 0 and show has
    // frame 2.
    EXPECT_EQ(clock.calls(), (SandboxClock::Records{
                                 {0, V, std::nullopt, "game-1", "initialize", "test mode", true},
                                 {1, V, I, "Interstitial_Android", "load", "", true},
                                 {2, V, I, "Interstitial_Android", "show", ""},
                             }));
    // A callback carries the frame of the poll that delivers it: the show called in frame 2 starts
    // in frame 3, and the close made after frame 4 is reported in frame 5.
    EXPECT_EQ(clock.callbacks(), (SandboxClock::Records{
                                     {1, V, std::nullopt, "game-1", "onInitializationComplete", ""},
                                     {2, V, I, "Interstitial_Android", "onAdLoaded", ""},
                                     {3, V, I, "Interstitial_Android", "onShowStart", ""},
                                     {5, V, I, "Interstitial_Android", "onShowComplete", "completed"},
                                 }));
    // The record of the show keeps the frame of the show call, 2, although its outcome is reported
    // only in frame 5.
    EXPECT_EQ(clock.shows(), (SandboxClock::Records{{2, V, I, "Interstitial_Android", "show", "completed"}}));
}

}  // namespace
}  // namespace vantoro::velox
