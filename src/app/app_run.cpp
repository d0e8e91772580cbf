/*
 * Carries out one run of the app: it builds the services the options ask for, starts the engine on
 * them, drives it to its end and returns the exit code. A headless run gets a recording backend
 * with a fixed clock, a windowed one the SDL backend; both are wrapped in the same layers, so the
 * rest of the run hardly differs. The services are locals that refer to one another, so their
 * order of declaration is also their order of lifetime. Settings given as options are applied
 * after the game is installed and before the first scene loads.
 */
#include "app/app_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include <spdlog/spdlog.h>

#include "app/desktop_chrome.h"
#include "app/game_setup.h"
#include "app/quit_relay.h"
#include "app/run_figures.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/scripted_backend.h"
#include "common/preferences.h"
#include "game/multiple_players.h"
#include "game/search/levels.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/assets/folder_asset_files.h"
#include "platform/backends/curl/curl_http_client.h"
#include "platform/backends/desktop/desktop_activity.h"
#include "platform/backends/desktop/desktop_device_profile.h"
#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/backends/desktop/system_device_info.h"
#include "platform/backends/desktop/thread_jobs.h"
#include "platform/backends/headless/fixed_clock_driver.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/backends/sdl/offscreen_painter.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/sdl/sdl_system_services.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/http/offline_http_client.h"
#include "platform/platform.h"
#include "platform/services/local_games_service.h"
#include "platform/services/recording_system_services.h"
#include "platform/settings/settings.h"
#include "shell/activity_contract.h"
#include "shell/home.h"
#include "shell/system_language_key.h"

namespace vantoro {

namespace {

// Used for both the headless backend and the engine when no --fixed-dt is given, so the two
// advance by the same step.
constexpr double kHeadlessFrameTime = 1.0 / 60.0;

struct ScriptFile {
    std::string text;
    std::string refusal;  // why it was not read; empty when it was
};

// Only a regular file up to kMaxScriptBytes is read, so a device or a huge file never fills the memory;
// the read stops one byte past the limit, so a file that grows meanwhile is refused too.
ScriptFile readScriptFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) return {{}, "cannot read the file"};
    // Checked before the file is opened, because opening a named pipe for reading can block until
    // something writes to it. Links are followed, so a link to a regular file is accepted.
    if (!std::filesystem::is_regular_file(status)) return {{}, "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "cannot read the file"};
    // The extra byte tells a full file from one that is too large: a file of exactly
    // kMaxScriptBytes leaves it unused and passes, one byte more fills it and is refused.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the stream in a failed state, which is the
    // normal case here; gcount() gives what was really read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) return {{}, "larger than 1 MiB"};
    return {std::move(text), {}};
}

// Options that were not given leave the match settings as they are. Both names are indexed without
// a test, so `names` must hold two entries when it is set.
void applyMatchOptions(const AppOptions& o) {
    if (o.players) home::isSinglePlayer = *o.players == 1;
    if (o.names) {
        multiplePlayers::stringToEdit = (*o.names)[0];
        multiplePlayers::stringToEdit2 = (*o.names)[1];
    }
}

}  // namespace

// Returns 2 for an option that cannot be honoured, 1 when the window cannot be opened or the
// screenshot cannot be written, and otherwise the code of whatever drove the run.
int runApp(const AppOptions& o, double processStartSeconds) {
    ScriptParse script;
    if (!o.scriptFile.empty()) {
        // The script is read and parsed before a backend exists, so a mistake in it ends the run
        // without a window appearing.
        const auto source = readScriptFile(o.scriptFile);
        if (!source.refusal.empty()) {
            std::cerr << "vantoro: --script " << quotedFromScript(o.scriptFile) << ": " << source.refusal << '\n';
            return 2;
        }
        script = parseScript(source.text, o.scriptFile);
        if (!script.error.empty()) {
            std::cerr << "vantoro: " << script.error << '\n';
            return 2;
        }
    }

    // Collects, while the services are chosen, a description of each one that replaces a real
    // service; the log line further down prints them.
    std::vector<std::string> standIns;
    // Before the jobs, which read the opening book through it.
    const FolderAssetFiles assets(o.assetsDir);
    // Before the backends: the desktop's sound device makes its clips on it.
    ThreadJobs jobs;
    // Just one of the two is created; `inner` points to it without owning it, so both stay
    // declared out here for the rest of the run.
    std::unique_ptr<HeadlessBackend> headless;
    std::unique_ptr<SdlBackend> desktop;
    Backend* inner = nullptr;
    if (o.headless) {
        const float density = o.density.value_or(1.f);
        // Logical size times density, rounded: 800x480 at 1.5 gives 1200x720. The lower bound of 1
        // matters for tiny sizes, since 1 at 0.25 would round to 0.
        const Size pixels{std::max(static_cast<int>(std::lround(static_cast<float>(o.size.w) * density)), 1),
                          std::max(static_cast<int>(std::lround(static_cast<float>(o.size.h) * density)), 1)};
        headless = std::make_unique<HeadlessBackend>(pixels, o.fixedDt.value_or(kHeadlessFrameTime));
        headless->setDensity(density);
        // The writer keeps its own copy of the assets folder and paints only when a screenshot is
        // asked for.
        headless->setScreenshotWriter(
            [assets = o.assetsDir](const DrawList& frame, Size size, const std::string& path) {
                return paintOffscreenPng(frame, size, path, assets);
            });
        inner = headless.get();
        standIns.insert(standIns.end(), {"window (headless, fixed clock)", "audio (recorded)"});
    } else {
        std::string error;
        desktop = SdlBackend::create({.size = o.size,
                                      .density = o.density,
                                      .uncapped = o.uncapped,
                                      .repaintAlways = o.repaint,
                                      // Only where input alone drives the loop: a frame count, a script or a
                                      // fixed clock drive it themselves, and --repaint measures every frame.
                                      .idleWait = !o.frames && o.scriptFile.empty() && !o.fixedDt && !o.repaint,
                                      .title = "Vantoro",
                                      .assetsDir = o.assetsDir,
                                      .renderer = rendererRequestFromName(o.renderer).value_or(RendererRequest::Auto)},
                                     jobs, error);
        if (!desktop) {
            std::cerr << "vantoro: " << error << '\n';
            return 1;
        }
        inner = desktop.get();
    }
    RunFigures figures{processStartSeconds, inner->rendererName()};
    // Two layers lie around the real backend: the inner one feeds the timing figures, the outer
    // one is what the engine and the script runner are given. Each refers to the one before, so
    // the order of these lines is fixed.
    FigureTakingBackend measured(*inner, figures);
    ScriptedBackend backend(measured);

    const bool keepData = !o.dataDir.empty();
    // An empty data folder puts both the settings and the analytics in memory, so neither leaves a
    // file behind.
    std::unique_ptr<Settings> settings =
        keepData ? openSettingsStore(o.dataDir) : std::unique_ptr<Settings>(std::make_unique<MemorySettings>());
    // One branch is converted by hand because the conditional needs a common type, and unique_ptrs
    // to two different derived classes have none.
    std::unique_ptr<AnalyticsService> analytics =
        keepData ? std::unique_ptr<AnalyticsService>(std::make_unique<JsonLinesAnalytics>(o.dataDir))
                 : std::make_unique<MemoryAnalytics>();
    std::unique_ptr<SystemServices> platformSystem =
        o.headless ? std::unique_ptr<SystemServices>(std::make_unique<RecordingSystemServices>())
                   : std::make_unique<SdlSystemServices>();
    if (!keepData) standIns.emplace_back("settings (in memory)");
    standIns.emplace_back(keepData ? "analytics (JSON lines in the data dir)" : "analytics (in memory)");
    if (o.headless) standIns.emplace_back("system services (recorded)");
    // Stands in front of the real system services so that quitting can be redirected; its target
    // is set below, once the engine exists.
    QuitRelay system(*platformSystem);
    LocalGamesService games;
    standIns.push_back(localGamesStandIn());
    // Headless runs talk to a configuration server only when told which one.
    std::unique_ptr<HttpClient> http;
    // --offline wins over a configured server. Without it, a headless run goes online only if
    // configUrl is set, and a windowed one always gets the real client.
    if (o.offline || (o.headless && o.config.configUrl.empty())) {
        http = std::make_unique<OfflineHttpClient>();
        standIns.emplace_back("HTTP (offline)");
    } else {
        http = std::make_unique<CurlHttpClient>(CurlHttpOptions{.caFile = o.config.caFile});
    }
    SystemDeviceInfo device(*settings, {.offline = o.offline, .reachable = o.reachable});
    if (o.offline || o.reachable) standIns.emplace_back("network reachability (set for the run)");
    // Without a profile file the default-constructed profile applies.
    SandboxAdNetworks ads(o.adsSandbox.empty() ? SandboxProfile{} : loadSandboxProfile(o.adsSandbox),
                          o.config.adAccounts);
    HostJavaBridge bridge;
    DesktopActivity activity(bridge, games, system);
    registerDesktopDeviceProfile(bridge, activity.instance(), device);
    standIns.insert(standIns.end(), {"ads (sandbox)", "java bridge (host activity and device profile)"});
    Platform platform{.backend = backend,
                      .settings = *settings,
                      .http = *http,
                      .java = bridge,
                      .device = device,
                      .games = games,
                      .analytics = *analytics,
                      .system = system,
                      .ads = ads.adNetworks(),
                      .jobs = jobs,
                      .assets = &assets,
                      .polled = {&ads},
                      .standIns = std::move(standIns)};
    spdlog::info("{}", standInsLine(platform));

    // Without --seed each run draws a new one, so it cannot be replayed.
    const std::uint64_t seed = o.seed.value_or(std::random_device{}());
    // Stays empty only for a windowed run without --fixed-dt; the engine then gets no fixed step.
    std::optional<double> fixedDt = o.fixedDt;
    if (o.headless && !fixedDt) fixedDt = kHeadlessFrameTime;
    Engine engine(platform.backend, platform.settings,
                  {.seed = seed,
                   .fixedDeltaTime = fixedDt,
                   .assetsDir = o.assetsDir,
                   .services = engineServices(platform),
                   .config = o.config});
    // Set only now because the engine is built from the platform, which already contains `system`:
    // the relay has to come first and learn its target afterwards.
    system.onQuit = [&engine] { engine.requestQuit(); };
    // A phone's games service takes a moment to sign in, so the start-up finds the player not yet signed in.
    games.answerOnClock([&engine] { return engine.time(); });
    DesktopChrome chrome(engine, activity);
    installGame(engine, ads, chrome, o.adsDebug, backend.rendererName());

    const std::string scene = o.scene.empty() ? "startup" : o.scene;
    // Checked before the language and level are written, so a misspelt scene name leaves the
    // player's stored choices alone.
    if (!engine.hasScene(scene)) {
        std::cerr << "vantoro: --scene " << scene << ": there is no such scene\n";
        return 2;
    }
    applyMatchOptions(o);
    // Passed on in every run, with false when --mute is absent.
    preferences::setMutedForRun(o.mute);
    // QA picks a language here for the run; a player whose language follows the system's gets the one
    // nearest to it at every start, since the system's may have changed since the last.
    if (o.language)
        settings->set("language_select", *o.language);
    else if (settings->getInt(preferences::kLanguageFollowsSystem, 0) == 1)
        followSystemLanguage(*settings, device.systemLanguage());
    if (o.level) settings->set(search::kLevelSetting, *o.level);
    // Only the start-up scene takes the splash down; a run that starts elsewhere has no splash to wait for.
    if (scene != "startup") callActivity(bridge, "hideSplashView");
    // Everything the first scene may read, such as mode, names, mute, language and level, has to
    // be in place before this call.
    engine.loadScene(scene);

    int code = 0;
    // A script takes precedence over both other ways to drive the run, and --frames is not passed
    // to it.
    if (!o.scriptFile.empty()) {
        ScriptRunner runner(engine, backend, ads, o.scriptFile, std::move(script.commands));
        code = runner.run();
        if (code != 0) std::cerr << "vantoro: " << runner.message() << '\n';
    } else if (o.headless) {
        // A headless run without a bound would never end; one frame is what a screenshot needs.
        code = FixedClockDriver(engine, o.frames.value_or(1)).run();
    } else {
        // Without --frames the window runs with no frame limit.
        code = PacedFrameDriver(engine, backend, o.frames.value_or(PacedFrameDriver::kNoLimit)).run();
    }
    // The picture is taken only after a run that ended with code 0, and a failure to write it
    // becomes the run's own exit code.
    if (code == 0 && !o.screenshot.empty() && !backend.saveScreenshot(engine.lastFrame(), o.screenshot)) {
        std::cerr << "vantoro: --screenshot " << o.screenshot << ": the picture could not be written\n";
        code = 1;
    }
    // Printed whatever the exit code is, and flushed at once so that the line is out before the
    // services are torn down.
    if (o.report) {
        std::printf("%s\n", figures.resultLine().c_str());
        std::fflush(stdout);
    }
    return code;
}

}  // namespace vantoro
