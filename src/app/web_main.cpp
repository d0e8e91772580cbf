// The game in a browser: the web backend and the browser's services assembled as the desktop's app does
// (app_run.cpp), the browser's animation frames driving the engine, and the page's automation
// (window.vantoro, web_automation.pre.js) running scripts on those same frames.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/desktop_chrome.h"
#include "app/game_setup.h"
#include "app/quit_relay.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/scripted_backend.h"
#include "app/server_address.h"
#include "app/snapshot.h"
#include "common/preferences.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/backends/desktop/desktop_activity.h"
#include "platform/backends/desktop/desktop_device_profile.h"
#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/backends/desktop/thread_jobs.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/backends/web/web_asset_reader.h"
#include "platform/backends/web/web_audio_device.h"
#include "platform/backends/web/web_backend.h"
#include "platform/backends/web/web_device.h"
#include "platform/backends/web/web_fetch.h"
#include "platform/backends/web/web_frame_loop.h"
#include "platform/backends/web/web_storage.h"
#include "platform/backends/web/web_system_services.h"
#include "platform/engine/engine.h"
#include "platform/http/offline_http_client.h"
#include "platform/platform.h"
#include "platform/services/local_games_service.h"
#include "platform/settings/settings.h"
#include "shell/system_language_key.h"

// A parameter of the page's address, decoded by the browser; empty when absent. The caller frees it.
EM_JS(char*, vantoro_page_parameter, (const char* name), {
    const key = UTF8ToString(name);
    const meta = document.querySelector('meta[name="vantoro-' + key + '"]');
    const value = new URLSearchParams(location.search).get(key) || (meta ? meta.content : "");
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

EM_JS(void, vantoro_page_started, (), {
    if (Module.vantoroStarted) Module.vantoroStarted();
});

EM_JS(void, vantoro_page_script_ended, (int id, int code, const char* message), {
    if (Module.vantoroScriptEnded) Module.vantoroScriptEnded(id, code, UTF8ToString(message));
});

namespace vantoro {

namespace {

// Where the build packs the game's assets (cmake/web.cmake); what it leaves out is fetched from the site's
// assets folder.
constexpr const char* kAssetsDir = "/assets";

std::string pageParameter(const char* name) {
    char* raw = vantoro_page_parameter(name);
    std::string value(raw);
    std::free(raw);
    return value;
}

// The page's own choices: ?config-url=https://HOST (plain http only on loopback, as --config-url; else the
// site's own, from the page's meta of that name), ?seed=N and ?reachable=yes|no (as --reachable). A value that does not
// parse is left out with an error in the console.
struct PageOptions {
    std::optional<std::uint64_t> seed;
    std::optional<bool> reachable;
    AppConfig config;
};

PageOptions readPageOptions() {
    PageOptions o;
    if (const std::string seed = pageParameter("seed"); !seed.empty()) {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (error == std::errc() && end == seed.data() + seed.size())
            o.seed = value;
        else
            spdlog::error("seed {}: expected a whole number; a random seed is used", seed);
    }
    if (const std::string reachable = pageParameter("reachable"); reachable == "yes" || reachable == "no")
        o.reachable = reachable == "yes";
    else if (!reachable.empty())
        spdlog::error("reachable {}: expected yes or no; the browser's online flag is used",
                      quotedFromScript(reachable));
    if (const std::string url = pageParameter("config-url"); !url.empty()) {
        if (const auto base = baseUrl(url)) {
            o.config.configUrl = *base;
            setWebHost(o.config, *base);
        } else {
            spdlog::error("config-url {}: expected https://HOST[:PORT] (plain http only for a loopback address)",
                          quotedFromScript(url));
        }
    }
    return o;
}

// The player's stored settings, over the page's IndexedDB database, read before main.
std::unique_ptr<WebSettings> makeSettings() { return openWebSettings(); }

// Web requests go to the configuration server the page's address names; a page that names none asks
// nothing of the network, as a headless run does, so a test's page never leaves this machine.
std::unique_ptr<HttpClient> makeHttpClient(const AppConfig& config) {
    if (config.configUrl.empty()) return std::make_unique<OfflineHttpClient>();
    return makeFetchHttpClient();
}

// The browser's facts; the install's id is kept in `settings`; whether a network is up, the page's choice if
// it made one.
std::unique_ptr<DeviceInfo> makeDeviceInfo(Settings& settings, std::optional<bool> reachable) {
    return makeWebDeviceInfo(settings, reachable);
}

// Whether a frame may show yet: only once what it shows is stored (a claim's coins are on disk first).
std::function<bool()> presentGate(const WebSettings& settings) {
    return [&settings] { return !settings.writesInFlight(); };
}

// Sound through Web Audio, its clips made on `jobs`.
std::unique_ptr<AudioDevice> makeAudioDevice(Jobs& jobs) { return std::make_unique<WebAudioDevice>(jobs); }

// Links, clipboard, share sheet, quit and the screen's wake lock, the browser's.
std::unique_ptr<SystemServices> makeSystemServices() { return std::make_unique<WebSystemServices>(); }

// What stands in, on the page, for services a phone has.
std::vector<std::string> standIns(const PageOptions& o) {
    const AppConfig& config = o.config;
    std::vector<std::string> out{"analytics (in memory)", localGamesStandIn(), "ads (sandbox)",
                                 "java bridge (host activity and device profile)"};
    if (config.configUrl.empty()) out.insert(out.begin(), "HTTP (offline: the page names no configuration server)");
    if (o.reachable) out.emplace_back("network reachability (set by the page)");
    return out;
}

// Everything the page runs, made once and kept for the page's life: the browser calls back into it.
class WebApp {
public:
    explicit WebApp(const PageOptions& o)
        : settings_(makeSettings()),
          http_(makeHttpClient(o.config)),
          device_(makeDeviceInfo(*settings_, o.reachable)),
          platformSystem_(makeSystemServices()),
          system_(*platformSystem_),
          ads_(SandboxProfile{}, o.config.adAccounts),
          activity_(bridge_, games_, system_),
          platform_{.backend = backend_,
                    .settings = *settings_,
                    .http = *http_,
                    .java = bridge_,
                    .device = *device_,
                    .games = games_,
                    .analytics = analytics_,
                    .system = system_,
                    .ads = ads_.adNetworks(),
                    .jobs = jobs_,
                    .assets = &assets_,
                    .polled = {&ads_},
                    .standIns = standIns(o)},
          engine_(backend_, *settings_,
                  {.seed = o.seed.value_or(std::random_device{}()),
                   .assetsDir = kAssetsDir,
                   .services = engineServices(platform_),
                   .config = o.config}),
          chrome_(engine_, activity_),
          loop_(web_, [this] { return step(); }) {
        web_.setPresentGate(presentGate(*settings_));
        registerDesktopDeviceProfile(bridge_, activity_.instance(), *device_);
        spdlog::info("{}", standInsLine(platform_));
        system_.onQuit = [this] { engine_.requestQuit(); };
        // A phone's games service takes a moment to sign in, so the start-up finds the player not yet signed in.
        games_.answerOnClock([this] { return engine_.time(); });
        installGame(engine_, ads_, chrome_, false, backend_.rendererName());
        if (settings_->getInt(preferences::kLanguageFollowsSystem, 0) == 1)
            followSystemLanguage(*settings_, device_->systemLanguage());
        engine_.loadScene("startup");
        loop_.wake();
    }

    // Starts the script; the page hears `id` ended through Module.vantoroScriptEnded.
    void run(int id, const std::string& text) {
        if (runner_) {
            vantoro_page_script_ended(id, 2, "a script is running already");
            return;
        }
        // As a script file is held to it on the desktop, so a page cannot fill the memory with one.
        if (text.size() > kMaxScriptBytes) {
            vantoro_page_script_ended(id, 2, "page: larger than 1 MiB");
            return;
        }
        ScriptParse script = parseScript(text, "page");
        if (!script.error.empty()) {
            vantoro_page_script_ended(id, 2, script.error.c_str());
            return;
        }
        runner_ = std::make_unique<ScriptRunner>(engine_, backend_, ads_, "page", std::move(script.commands));
        scriptId_ = id;
        loop_.wake();
    }

    [[nodiscard]] std::string dump() {
        return snapshot(engine_, &ads_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

private:
    // One engine frame, or one of the running script's; a script's frames follow each other without pause,
    // and a script still running when the game quits ends there.
    NextFrame step() {
        if (runner_) {
            if (runner_->stepFrame()) return {};
            const auto ended = std::move(runner_);
            vantoro_page_script_ended(scriptId_, ended->result(), ended->message().c_str());
            return {};
        }
        if (engine_.quitRequested()) return {.at = NextFrame::kOnInput};
        return engine_.frame();
    }

    // Before the jobs, which read the opening book through it.
    const WebAssetReader assets_{kAssetsDir};
    // Before the sound device, which makes its clips on it.
    ThreadJobs jobs_;
    std::unique_ptr<AudioDevice> audio_ = makeAudioDevice(jobs_);
    WebBackend web_{audio_.get()};
    ScriptedBackend backend_{web_};
    std::unique_ptr<WebSettings> settings_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<DeviceInfo> device_;
    std::unique_ptr<SystemServices> platformSystem_;
    QuitRelay system_;
    MemoryAnalytics analytics_;
    LocalGamesService games_;
    SandboxAdNetworks ads_;
    HostJavaBridge bridge_;
    DesktopActivity activity_;
    Platform platform_;
    Engine engine_;
    DesktopChrome chrome_;
    WebFrameLoop loop_;
    std::unique_ptr<ScriptRunner> runner_;
    int scriptId_ = 0;
};

WebApp* app = nullptr;

}  // namespace

}  // namespace vantoro

extern "C" {

// `text` is the script's UTF-8, in memory the page allocated (a script may be larger than the stack).
EMSCRIPTEN_KEEPALIVE void vantoro_web_run(int id, const char* text) {
    if (!vantoro::app) {
        vantoro_page_script_ended(id, 2, "the game has not started");
        return;
    }
    vantoro::app->run(id, text ? text : "");
}

// The snapshot as JSON; the text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vantoro_web_dump() {
    static std::string text;
    text = vantoro::app ? vantoro::app->dump() : "null";
    return text.c_str();
}
}

int main() {
    // Made once for the page's life and never freed: the browser keeps calling into it after main returns.
    vantoro::app = new vantoro::WebApp(vantoro::readPageOptions());
    vantoro_page_started();
    return 0;
}
