// The template a port starts from: the game runs on it from its start-up into a match, every service answers with its
// neutral value, and each operation is reported once as not available however often it is asked for.
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script.h"
#include "app/script_runner.h"
#include "app/scripted_backend.h"
#include "platform/backends/template/template_platform.h"
#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"
#include "platform/support/engine_fixture.h"
#include "scenes/scenes.h"

namespace vantoro::testing {
namespace {

// How often each "SERVICE: OPERATION: not available on this platform" warning was logged.
std::map<std::string, int> reports(const LogCapture& log) {
    // The part after the colon admits a hyphen for names such as "sleep time-out". The match has
    // to cover the whole log line, so a report with capitals, digits or trailing text is not
    // counted and shows up as missing.
    static const std::regex kReport("warning ([a-z ]+: [a-z -]+): not available on this platform");
    std::map<std::string, int> counts;
    std::smatch match;
    for (const std::string& line : log.lines())
        if (std::regex_match(line, match, kReport)) ++counts[match[1].str()];
    return counts;
}

// Every answer the Velox network gives, as "initialization failed", "load failed UNIT", "show failed UNIT".
class VeloxAnswers final : public velox::InitializationListener,
                           public velox::LoadListener,
                           public velox::ShowListener {
public:
    // In order of arrival, and kept until a caller clears it, so a comparison with the whole list
    // also catches an answer that comes twice.
    std::vector<std::string> answers;

    void onInitializationComplete() override { answers.emplace_back("initialized"); }
    void onInitializationFailed(velox::InitializationError, const std::string&) override {
        answers.emplace_back("initialization failed");
    }
    void onAdLoaded(const std::string& unitId) override { answers.push_back("loaded " + unitId); }
    void onAdFailedToLoad(const std::string& unitId, velox::LoadError error, const std::string&) override {
        // Only NotInitialized gives the plain text. Another error adds " early", which makes the
        // exact comparison in the load case fail.
        answers.push_back("load failed " + unitId + (error == velox::LoadError::NotInitialized ? "" : " early"));
    }
    void onShowFailure(const std::string& unitId, velox::ShowError, const std::string&) override {
        answers.push_back("show failed " + unitId);
    }
    void onShowStart(const std::string& unitId) override { answers.push_back("show started " + unitId); }
    void onShowClick(const std::string& unitId) override { answers.push_back("clicked " + unitId); }
    void onShowComplete(const std::string& unitId, velox::ShowCompletionState) override {
        answers.push_back("show completed " + unitId);
    }
};

// Drives the whole game by script and then reads the log. The capture is made before the port, so
// warnings logged while the port is being built are counted as well.
TEST(TemplatePlatform, RunsTheGameFromItsStartUpReportingEachOperationOnce) {
    const LogCapture log;
    TemplatePlatform port;
    const Platform platform = port.platform();
    // The engine and the script runner share this wrapper around the port's backend. The port's
    // own window yields no events, so the script's taps have to get in here.
    ScriptedBackend backend(platform.backend);
    // The template's clock stands still, so the game runs on a fixed step, as a port's first runs would.
    Engine engine(
        backend, platform.settings,
        {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS, .services = engineServices(platform)});
    registerScenes(engine);
    engine.loadScene("startup");
    // Goes through the privacy prompt, the home screen and the tutorial panel into a single-player
    // game. The expect lines make the run fail at the screen that did not appear, rather than
    // later at a missing report.
    const ScriptParse script = parseScript(
        "seconds 2\nexpect-active privacy_policy_prompt\ntap accept_privacy\nframes 2\nexpect-scene home\n"
        "seconds 2\ntap play_btn\nexpect-active Panel_tutorial\ntap tut_nxt_btn\ntap singlePlayer_btn\nframes 2\n"
        "expect-scene game\nseconds 2\n",
        "template.txt");
    // Stops here on a parse error, so the runner is not given the commands of a broken script.
    ASSERT_EQ(script.error, "");
    ScriptRunner runner(engine, backend, "template.txt", script.commands);
    EXPECT_EQ(runner.run(), 0) << runner.message();

    const auto counts = reports(log);
    // These must be present because the loop after this one looks only at reports that exist: an
    // operation the game never reached has no entry there and would pass unnoticed.
    for (const char* asked :
         {"window: poll events", "painter: present", "settings: get", "settings: set", "java bridge: find class",
          "analytics: scene loaded", "velox: initialize", "adcolony: configure", "audience: initialize"})
        EXPECT_TRUE(counts.contains(asked)) << asked << " was asked for on every frame or screen";
    // Covers every report of the run, including those not listed above. An operation called on
    // each of the hundreds of frames must still have a count of 1.
    for (const auto& [operation, count] : counts) EXPECT_EQ(count, 1) << operation;
}

// Each table entry pairs the text of a report with a call that returns true when the answer is
// neutral. The table is run three times and the log is compared with it afterwards, so a new
// operation of the template needs an entry here or the final size check fails.
TEST(TemplatePlatform, EveryOperationAnswersNeutrallyAndIsReportedOnce) {
    const LogCapture log;
    TemplatePlatform port;
    const Platform p = port.platform();
    // The table's lambdas hold this list, p, poll and velox by reference, so all of them must stay
    // in scope until the last round has run. The list is not cleared between rounds: one event in
    // any round would show.
    std::vector<InputEvent> events;
    // The ad networks answer only when the platform's polled services are polled.
    const auto poll = [&p] {
        // Time and frame number stay at zero, so an answer cannot depend on time having passed,
        // only on the poll itself.
        for (PolledService* service : p.polled) service->poll(0, 0);
    };
    const auto velox = std::make_shared<VeloxAnswers>();
    // Each failure the Velox network is asked for comes at the next poll, and only then.
    const auto veloxAnswersLater = [&](const std::function<void()>& ask, const std::string& answer) {
        // Answers of earlier operations and rounds are cleared first, or the second round would
        // find two entries where one is expected. The list is then read before the poll, to catch
        // an answer given inside the call, and compared whole after it, to catch a missing,
        // doubled or foreign one. An answer still pending from another operation would arrive in
        // this poll and fail the wrong case, so each case must drain its own.
        velox->answers.clear();
        ask();
        const bool waited = velox->answers.empty();
        poll();
        return waited && velox->answers == std::vector<std::string>{answer};
    };
    struct Operation {
        std::string report;
        std::function<bool()> neutral;
    };
    // Order matters within a round: "settings: get" and "settings: all" expect the value 1 that
    // "settings: set" has just stored under "k", so the settings keep values although they report
    // themselves as not available. Calls without a result use the comma operator and return true;
    // for them the test asks only that they return and are reported.
    std::vector<Operation> operations{
        {"window: poll events", [&] { return p.backend.pollEvents(events), events.empty(); }},
        {"window: screen size",
         [&] {
             // The neutral size is a usable one, not zero: the scripted run above has to find and
             // tap buttons on it.
             return p.backend.screenSize() == Size{800, 480};
         }},
        {"painter: present", [&] { return p.backend.present(DrawList{}), true; }},
        {"screenshot painter: save", [&] { return !p.backend.saveScreenshot(DrawList{}, "shot.png"); }},
        {"clock: now", [&] { return p.backend.now() == 0; }},
        {"clock: wait for next frame", [&] { return p.backend.waitForNextFrame({}), true; }},
        {"audio: play", [&] { return p.backend.audio().play(AudioClip{}, 1, false) == 0; }},
        {"audio: set volume", [&] { return p.backend.audio().setVolume(1, 0.5f), true; }},
        {"audio: stop", [&] { return p.backend.audio().stop(1), true; }},
        {"settings: set", [&] { return p.settings.set("k", 1), true; }},
        {"settings: get", [&] { return p.settings.getInt("k") == 1; }},
        {"settings: add", [&] { return p.settings.addInt("n", 2).has_value(); }},
        {"settings: all", [&] { return p.settings.all().contains("k"); }},
        {"http: send",
         [&] {
             // The call must come back unfinished and be completed by the client's own poll. Names
             // under .invalid are reserved never to resolve. Status 0 stands for no reply at all,
             // as opposed to an error sent by a server.
             const auto call = p.http.send(HttpRequest::get("https://example.invalid/"));
             const bool waited = !call->done();
             p.http.poll();
             return waited && call->done() && !call->result().success && call->result().status == 0;
         }},
        {"java bridge: find class",
         [&] {
             // For the bridge the neutral answer is a JavaError. A normal return gives false, and
             // an exception of another type is not caught here and fails the test.
             try {
                 (void)p.java.findClass("android.os.Build");
             } catch (const JavaError&) {
                 return true;
             }
             return false;
         }},
        {"java bridge: read field",
         [&] {
             // The reference is made by hand, since findClass throws and can supply none.
             try {
                 (void)p.java.staticField<int>(JavaRef{1}, "SDK_INT");
             } catch (const JavaError&) {
                 return true;
             }
             return false;
         }},
        {"java bridge: call",
         [&] {
             try {
                 p.java.call(JavaRef{1}, "hideSplashView");
             } catch (const JavaError&) {
                 return true;
             }
             return false;
         }},
        {"device: language", [&] { return p.device.systemLanguage() == SystemLanguage::Unknown; }},
        {"device: operating system", [&] { return p.device.operatingSystem() == "Unknown"; }},
        {"device: model", [&] { return p.device.deviceModel() == "Unknown"; }},
        {"device: unique identifier", [&] { return p.device.deviceUniqueIdentifier().empty(); }},
        {"device: product name", [&] { return p.device.productName() == kProductName; }},
        {"device: network reachability", [&] { return !p.device.networkReachable(); }},
        {"games service: authenticate",
         [&] {
             std::vector<bool> answers;
             // The callback writes to a local vector, so it has to run before this lambda returns;
             // the poll below sees to that. Comparing with {false} also rejects a second call.
             p.games.authenticate([&answers](bool success) { answers.push_back(success); });
             const bool waited = answers.empty();
             p.games.poll();
             return waited && answers == std::vector<bool>{false};
         }},
        {"games service: signed in", [&] { return !p.games.isSignedIn(); }},
        {"analytics: game start", [&] { return p.analytics.logGameStart(), true; }},
        {"analytics: event", [&] { return p.analytics.logEvent("Level Win", {}), true; }},
        {"analytics: performance reporting", [&] { return p.analytics.setPerformanceReporting(true), true; }},
        {"analytics: scene loaded", [&] { return p.analytics.sceneLoaded("home"), true; }},
        {"analytics: events", [&] { return p.analytics.events().empty(); }},
        {"url opener: open", [&] { return !p.system.openUrl("https://example.invalid/"); }},
        {"system: quit", [&] { return p.system.quit(), true; }},
        {"system: sleep time-out", [&] { return p.system.setSleepTimeout(SystemServices::kNeverSleep), true; }},
        {"clipboard: copy", [&] { return !p.system.setClipboardText("share"); }},
        {"clipboard: paste", [&] { return p.system.clipboardText().empty(); }},
        {"velox: initialize",
         [&] {
             // Initialization fails here in every round, which is why the load case that follows
             // expects NotInitialized as its reason.
             return veloxAnswersLater([&] { p.ads.velox().initialize("1234", true, velox); }, "initialization failed");
         }},
        {"velox: load",
         [&] { return veloxAnswersLater([&] { p.ads.velox().load("Rewarded", velox); }, "load failed Rewarded"); }},
        {"velox: show",
         [&] { return veloxAnswersLater([&] { p.ads.velox().show("Rewarded", velox); }, "show failed Rewarded"); }},
        {"velox: banner anchor", [&] { return p.ads.velox().setBannerAnchor(velox::BannerAnchor::TopCenter), true; }},
        {"velox: load banner",
         [&] {
             std::vector<std::string> answers;
             // Both handlers write to the same list, so {"error"} proves that the load failed once
             // and that the loaded handler stayed silent.
             p.ads.velox().loadBanner("Banner",
                                      {.loaded = [&answers] { answers.emplace_back("loaded"); },
                                       .error = [&answers](const std::string&) { answers.emplace_back("error"); }});
             const bool waited = answers.empty();
             poll();
             return waited && answers == std::vector<std::string>{"error"};
         }},
        {"velox: banner loaded", [&] { return !p.ads.velox().isBannerLoaded(); }},
        {"velox: show banner",
         [&] {
             // No answer is expected at all, so there is nothing to wait for: the flag must still
             // be false after the poll.
             bool shown = false;
             p.ads.velox().showBanner("Banner", {.shown = [&shown] { shown = true; }});
             poll();
             return !shown;
         }},
        {"velox: hide banner", [&] { return p.ads.velox().hideBanner(true), true; }},
        {"adcolony: configure",
         [&] {
             std::vector<std::size_t> zoneCounts;
             // Completion is reported even though nothing was configured: one zone is asked for
             // and the list that arrives is empty, so the recorded count is 0.
             const auto id = p.ads.adcolony().onConfigurationCompleted.subscribe(
                 [&zoneCounts](const std::vector<adcolony::Zone>& zones) { zoneCounts.push_back(zones.size()); });
             p.ads.adcolony().configure("app", {}, {"zone"});
             const bool waited = zoneCounts.empty();
             poll();
             // The handler refers to a local vector. Left subscribed, it would write to a dead
             // object when the next round configures again.
             p.ads.adcolony().onConfigurationCompleted.unsubscribe(id);
             return waited && zoneCounts == std::vector<std::size_t>{0};
         }},
        {"adcolony: request interstitial",
         [&] {
             std::vector<std::string> failed;
             const auto id = p.ads.adcolony().onRequestInterstitialFailedWithZone.subscribe(
                 [&failed](const std::string& zone) { failed.push_back(zone); });
             p.ads.adcolony().requestInterstitial("zone");
             const bool waited = failed.empty();
             poll();
             p.ads.adcolony().onRequestInterstitialFailedWithZone.unsubscribe(id);
             return waited && failed == std::vector<std::string>{"zone"};
         }},
        {"adcolony: request ad view",
         [&] {
             std::vector<adcolony::ViewPtr> failed;
             const auto id = p.ads.adcolony().onAdViewFailedToLoad.subscribe(
                 [&failed](const adcolony::ViewPtr& view) { failed.push_back(view); });
             // The view is handed out at once, before its failure is known. The event must then
             // name that same view, so the pointers are compared and not just the number of
             // failures.
             const auto view =
                 p.ads.adcolony().requestAdView("zone", adcolony::kBannerSize, adcolony::AdPosition::Bottom);
             const bool waited = failed.empty();
             poll();
             p.ads.adcolony().onAdViewFailedToLoad.unsubscribe(id);
             return view && waited && failed == std::vector<adcolony::ViewPtr>{view};
         }},
        {"adcolony: destroy ad view",
         [&] {
             int failed = 0;
             const auto id = p.ads.adcolony().onAdViewFailedToLoad.subscribe([&failed](const auto&) { ++failed; });
             // Destroyed between the request and the poll, the view must take its pending failure
             // with it. The request is reported under its own entry and, being already logged,
             // adds nothing to the counts.
             p.ads.adcolony().requestAdView("zone", adcolony::kBannerSize, adcolony::AdPosition::Top)->destroy();
             poll();
             p.ads.adcolony().onAdViewFailedToLoad.unsubscribe(id);
             return failed == 0;
         }},
        {"audience: initialized", [&] { return !p.ads.audience().isInitialized(); }},
        {"audience: initialize",
         [&] { return p.ads.audience().initialize(), poll(), !p.ads.audience().isInitialized(); }},
    };
    // The Audience Network's three kinds of ad object answer alike: no ad, and each load failed at the next poll.
    audience::AudienceSdk& audienceSdk = p.ads.audience();
    struct AudienceKind {
        // Becomes part of the report text: "ad view" leads to "audience: create ad view" and
        // "audience: ad view load".
        std::string name;
        std::function<std::shared_ptr<audience::AdObject>()> create;
    };
    const std::vector<AudienceKind> audienceKinds{
        {"ad view", [&] { return audienceSdk.createAdView("banner", audience::AdSize::BannerHeight50); }},
        {"interstitial", [&] { return audienceSdk.createInterstitial("interstitial"); }},
        {"rewarded video", [&] { return audienceSdk.createRewardedVideo("rewarded"); }},
    };
    // The failure handler of any kind of object, with the failures it heard counted into `failures`.
    const auto countFailures = [](audience::AdObject& ad, int& failures) {
        // Refers to the caller's counter, not to anything local to this helper, so the handler
        // stays usable after the helper returns, for as long as the counter lives.
        const auto count = [&failures](const std::string&) { ++failures; };
        // The handler is set through the derived types. An object of neither type would get none,
        // and the load case would then see 0 failures instead of 1.
        if (auto* view = dynamic_cast<audience::AdView*>(&ad)) view->onFailed = count;
        if (auto* full = dynamic_cast<audience::FullScreenAd*>(&ad)) full->onFailed = count;
    };
    const auto shows = [](audience::AdObject& ad) {
        // The second form of show is tried only when the first returns false, so a result of false
        // means that both the named position and the coordinates were refused.
        if (auto* view = dynamic_cast<audience::AdView*>(&ad))
            return view->show(audience::AdPosition::Bottom) || view->show(0, 0);
        // Cast to a reference, so an object of an unexpected type throws std::bad_cast instead of
        // passing as not shown.
        return dynamic_cast<audience::FullScreenAd&>(ad).show();
    };
    // Adds six operations for each of the three kinds. They create a fresh object on each call, so
    // no load or dispose carries over from one operation or round to another.
    for (const AudienceKind& kind : audienceKinds) {
        // The lambdas below capture this by copy, so each owns its factory. What they take by
        // reference is declared outside the loop and outlives it.
        const auto& create = kind.create;
        const std::string named = "audience: " + kind.name + " ";
        operations.push_back({"audience: create " + kind.name, [create] { return create() != nullptr; }});
        operations.push_back({named + "valid", [create] { return !create()->isAdValid(); }});
        operations.push_back({named + "register", [create] { return create()->registerWith("ad_engine"), true; }});
        operations.push_back({named + "load", [&, create] {
                                  const auto ad = create();
                                  int failures = 0;
                                  countFailures(*ad, failures);
                                  ad->loadAd();
                                  // Read before the poll, so a failure reported from inside loadAd
                                  // is told apart from one that waits.
                                  const bool waited = failures == 0;
                                  poll();
                                  return waited && failures == 1 && !ad->isAdValid();
                              }});
        operations.push_back({named + "dispose", [&, create] {
                                  const auto ad = create();
                                  int failures = 0;
                                  countFailures(*ad, failures);
                                  ad->loadAd();
                                  // Comes after loadAd and before the poll on purpose: there must
                                  // be a pending failure for dispose to cancel, or the zero below
                                  // would prove nothing.
                                  ad->dispose();
                                  poll();
                                  return failures == 0;
                              }});
        operations.push_back({named + "show", [&, create] { return !shows(*create()); }});
    }
    // The second and third rounds are what test "reported once". They also show that the answers
    // stay neutral when an operation is repeated after all the others.
    for (int round = 0; round < 3; ++round)
        for (const Operation& op : operations) EXPECT_TRUE(op.neutral()) << op.report << ", round " << round;

    const auto counts = reports(log);
    for (const Operation& op : operations) {
        // A report that was never logged counts as 0, so the failure names the operation instead
        // of ending in a failed lookup.
        const auto found = counts.find(op.report);
        EXPECT_EQ(found == counts.end() ? 0 : found->second, 1) << op.report;
    }
    // With each listed report found once, equal sizes mean that the log holds no other report.
    EXPECT_EQ(counts.size(), operations.size()) << "no report beyond the operations asked for";
}

}  // namespace
}  // namespace vantoro::testing
