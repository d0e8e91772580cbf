// The template a port starts from: the game runs on it from its start-up into a match, every service answers with its
// neutral value, and each operation is reported once as not available however often it is asked for.
#include <functional>
#include <map>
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
    static const std::regex kReport("warning ([a-z ]+: [a-z -]+): not available on this platform");
    std::map<std::string, int> counts;
    std::smatch match;
    for (const std::string& line : log.lines())
        if (std::regex_match(line, match, kReport)) ++counts[match[1].str()];
    return counts;
}

TEST(TemplatePlatform, RunsTheGameFromItsStartUpReportingEachOperationOnce) {
    const LogCapture log;
    TemplatePlatform port;
    const Platform platform = port.platform();
    ScriptedBackend backend(platform.backend);
    // The template's clock stands still, so the game runs on a fixed step, as a port's first runs would.
    Engine engine(
        backend, platform.settings,
        {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS, .services = engineServices(platform)});
    registerScenes(engine);
    engine.loadScene("startup");
    const ScriptParse script = parseScript(
        "seconds 2\nexpect-active privacy_policy_prompt\ntap accept_privacy\nframes 2\nexpect-scene home\n"
        "seconds 2\ntap play_btn\nexpect-active Panel_tutorial\ntap tut_nxt_btn\ntap singlePlayer_btn\nframes 2\n"
        "expect-scene game\nseconds 2\n",
        "template.txt");
    ASSERT_EQ(script.error, "");
    ScriptRunner runner(engine, backend, "template.txt");
    EXPECT_EQ(runner.run(script.commands), 0) << runner.message();

    const auto counts = reports(log);
    for (const char* asked : {"window: poll events", "painter: present", "settings: get", "settings: set",
                              "java bridge: find class", "analytics: scene loaded"})
        EXPECT_TRUE(counts.contains(asked)) << asked << " was asked for on every frame or screen";
    for (const auto& [operation, count] : counts) EXPECT_EQ(count, 1) << operation;
}

TEST(TemplatePlatform, EveryOperationAnswersNeutrallyAndIsReportedOnce) {
    const LogCapture log;
    TemplatePlatform port;
    const Platform p = port.platform();
    std::vector<InputEvent> events;
    struct Operation {
        const char* report;
        std::function<bool()> neutral;
    };
    const std::vector<Operation> operations{
        {"window: poll events", [&] { return p.backend.pollEvents(events), events.empty(); }},
        {"window: screen size",
         [&] {
             return p.backend.screenSize() == Size{800, 480};
         }},
        {"painter: present", [&] { return p.backend.present(DrawList{}), true; }},
        {"screenshot painter: save", [&] { return !p.backend.saveScreenshot(DrawList{}, "shot.png"); }},
        {"clock: now", [&] { return p.backend.now() == 0; }},
        {"clock: wait for next frame", [&] { return p.backend.waitForNextFrame(), true; }},
        {"audio: play", [&] { return p.backend.audio().play(AudioClip{}, 1, false) == 0; }},
        {"audio: set volume", [&] { return p.backend.audio().setVolume(1, 0.5f), true; }},
        {"audio: stop", [&] { return p.backend.audio().stop(1), true; }},
        {"settings: set", [&] { return p.settings.set("k", 1), true; }},
        {"settings: get", [&] { return p.settings.getInt("k") == 1; }},
        {"settings: add", [&] { return p.settings.addInt("n", 2).has_value(); }},
        {"settings: all", [&] { return p.settings.all().contains("k"); }},
        {"http: send",
         [&] {
             const auto call = p.http.send(HttpRequest::get("https://example.invalid/"));
             const bool waited = !call->done();
             p.http.poll();
             return waited && call->done() && !call->result().success && call->result().status == 0;
         }},
        {"java bridge: find class",
         [&] {
             try {
                 (void)p.java.findClass("android.os.Build");
             } catch (const JavaError&) {
                 return true;
             }
             return false;
         }},
        {"java bridge: read field",
         [&] {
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
    };
    for (int round = 0; round < 3; ++round)
        for (const Operation& op : operations) EXPECT_TRUE(op.neutral()) << op.report << ", round " << round;

    const auto counts = reports(log);
    for (const Operation& op : operations) {
        const auto found = counts.find(op.report);
        EXPECT_EQ(found == counts.end() ? 0 : found->second, 1) << op.report;
    }
    EXPECT_EQ(counts.size(), operations.size()) << "no report beyond the operations asked for";
}

}  // namespace
}  // namespace vantoro::testing
