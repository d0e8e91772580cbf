// Every service a backend supplies, in one place: a port to a new platform fills each member, starting from
// backends/template/, where each one answers with the neutral value written beside it here. The members are
// references (or pointers, where none has a meaning): whoever assembles the platform owns the services and
// keeps them alive while the engine runs.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_networks.h"
#include "platform/analytics/analytics.h"
#include "platform/assets/asset_files.h"
#include "platform/backend.h"
#include "platform/device/device_info.h"
#include "platform/engine/polled_service.h"
#include "platform/http/http_client.h"
#include "platform/java/java_bridge.h"
#include "platform/jobs/jobs.h"
#include "platform/services/games_service.h"
#include "platform/services/system_services.h"
#include "platform/settings/settings.h"

namespace vantoro {

struct PlatformServices;

struct Platform {
    // Window and input, painter, screenshot painter, audio, clock and pacing. Neutral: no events, an 800×480
    // screen, a present that paints nothing, no screenshot (false), silence, a clock that stands at 0, no wait.
    Backend& backend;
    Settings& settings;           // the player's stored settings; neutral: kept in memory for the run
    HttpClient& http;             // web requests; neutral: each request fails at the next poll
    JavaBridge& java;             // the Java side or a host that stands in for it; neutral: no class is found
    DeviceInfo& device;           // device facts; neutral: unknown language, system and model, no network
    GamesService& games;          // sign-in to the games service; neutral: never signed in, each request failed
    AnalyticsService& analytics;  // the analytics sink; neutral: every event dropped
    // URL opener, clipboard, quit and screen sleep. Neutral: no address opened (false), an empty clipboard
    // that takes no text (false), and a quit and a sleep time-out that do nothing.
    SystemServices& system;
    AdNetworks& ads;  // the three ad networks; neutral: none initialised, every load failed, no banner, no show
    // Work too long for a frame: a search, a hint, making a sound. Neutral: MainThreadJobs, each job run
    // whole on the main thread at the start of the next frame.
    Jobs& jobs;
    // The game's files, read from jobs on any thread. Neutral (none): the engine reads the files under its
    // assets folder.
    const AssetFiles* assets = nullptr;
    // Polled once a frame, in order: what answers later, like the networks behind `ads`. Neutral: the neutral ads.
    std::vector<PolledService*> polled;
    // What stands in for the real service in this assembly, one entry each, e.g. "HTTP (offline)".
    std::vector<std::string> standIns;
};

// The services the engine hands its components.
[[nodiscard]] PlatformServices engineServices(const Platform& platform);

// "stand-ins: games service (local, ...), HTTP (offline)", or "stand-ins: none".
[[nodiscard]] std::string standInsLine(const Platform& platform);

}  // namespace vantoro
