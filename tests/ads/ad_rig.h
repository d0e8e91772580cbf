// A headless engine with every service the ad engine talks to held by the test: a fake HTTP client for
// the configuration server and the web host, device facts, a local games service, recorded system
// services, and the desktop activity with the device profile registered in a host Java bridge.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "platform/backends/desktop/desktop_activity.h"
#include "platform/backends/desktop/desktop_device_profile.h"
#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/device/fixed_device_info.h"
#include "platform/engine/engine.h"
#include "platform/services/local_games_service.h"
#include "platform/services/recording_system_services.h"
#include "platform/settings/settings.h"
#include "support/fake_http_client.h"

namespace vantoro::testing {

inline constexpr std::string_view kConfigServer = "https://config.test";

enum class Format { Banner, Interstitial, Rewarded };

inline std::string placementUrl(Format format, std::string_view server = kConfigServer) {
    switch (format) {
        case Format::Banner: return std::string(server) + std::string(AdEngine::kBannerPath);
        case Format::Interstitial: return std::string(server) + std::string(AdEngine::kInterstitialPath);
        case Format::Rewarded: return std::string(server) + std::string(AdEngine::kRewardedPath);
    }
    return {};
}

inline const char* formatName(Format format) {
    switch (format) {
        case Format::Banner: return "banner";
        case Format::Interstitial: return "interstitial";
        case Format::Rewarded: return "rewarded";
    }
    return "?";
}

// What one format of an engine holds: its order and the network code in use.
struct FormatState {
    std::vector<std::int32_t> order;
    std::int32_t id;

    friend bool operator==(const FormatState&, const FormatState&) = default;
};

inline FormatState stateOf(const AdEngine& ads, Format format) {
    switch (format) {
        case Format::Banner: return {ads.bannerPriority, ads.bannerId};
        case Format::Interstitial: return {ads.fulladPriority, ads.fullAdId};
        case Format::Rewarded: return {ads.videoadPriority, ads.rewardAdId};
    }
    return {};
}

inline void PrintTo(const FormatState& s, std::ostream* os) {
    *os << "order {";
    for (std::size_t i = 0; i < s.order.size(); ++i) *os << (i ? ", " : "") << s.order[i];
    *os << "} id " << s.id;
}

struct AdRigOptions {
    std::string configUrl = std::string(kConfigServer);
    std::string webHost = AppConfig{}.webHost;
    std::string storeHost = AppConfig{}.storeHost;
    // The Android classes of the device profile in the bridge; without them the bridge has no player class.
    bool profile = true;
    DeviceFacts facts = {};
    LocalGamesOptions games = {};
    // How the sandbox ad networks behave, and the app's accounts with them.
    SandboxProfile sandbox = {};
    AdAccounts accounts = {};
    // A Velox network of the test's own in place of the sandbox's.
    velox::VeloxSdk* velox = nullptr;
};

class AdRig {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit AdRig(const AdRigOptions& options = {})
        : device(options.facts),
          games(options.games),
          networks(options.sandbox, options.accounts),
          engine(backend, settings, engineOptions(options)) {
        if (options.profile) registerDesktopDeviceProfile(bridge, activity.instance(), device);
        // Exchanges the test does not answer stay in flight, as with a server that is slow to reply.
        for (const Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
            http.setNoReply(placementUrl(f, options.configUrl));
        http.setNoReply(AdEngine::startupTestUrl(engine.config()));
    }

    // An engine on an object of its own; `configure` runs before its creation step, as scene values do.
    AdEngine& create(const std::function<void(AdEngine&)>& configure = {}) {
        GameObject& object = engine.createObject("ad_engine", nullptr, false);
        auto& ads = object.addComponent<AdEngine>();
        if (configure) configure(ads);
        object.setActive(true);
        return ads;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }

    // The requests that went to the configuration server, in the order they were sent.
    [[nodiscard]] std::vector<HttpRequest> placementRequests() const {
        std::vector<HttpRequest> out;
        for (const HttpRequest& r : http.requests())
            if (r.method == HttpMethod::Post) out.push_back(r);
        return out;
    }

    HeadlessBackend backend{Size{800, 480}, kFrame};
    MemorySettings settings;
    FakeHttpClient http;
    FixedDeviceInfo device;
    LocalGamesService games;
    RecordingSystemServices system;
    HostJavaBridge bridge;
    DesktopActivity activity{bridge, games, system};
    SandboxAdNetworks networks;
    std::optional<AdNetworks> withOwnVelox;
    Engine engine;

private:
    EngineOptions engineOptions(const AdRigOptions& options) {
        EngineOptions o;
        o.seed = 1;
        o.fixedDeltaTime = kFrame;
        o.assetsDir = VANTORO_ASSETS;
        o.services = {.system = &system,
                      .java = &bridge,
                      .games = &games,
                      .analytics = nullptr,
                      .http = &http,
                      .device = &device};
        networks.provideTo(o.services);
        if (options.velox) {
            withOwnVelox.emplace(*options.velox, networks.adcolony(), networks.audience());
            o.services.ads = &*withOwnVelox;
        }
        o.config.configUrl = options.configUrl;
        o.config.webHost = options.webHost;
        o.config.storeHost = options.storeHost;
        o.config.adAccounts = options.accounts;
        return o;
    }
};

// Counts the raises of an event it is subscribed to.
struct Counter {
    int calls = 0;
    void hit() { ++calls; }
};

}  // namespace vantoro::testing
