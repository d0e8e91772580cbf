/*
 * Gathers the state of a running engine into one JSON object. snapshot walks the live objects, the
 * GUI controls and the settings itself, and takes the ads, the statistics and the running score
 * from the helpers above it. Not all of it comes through the engine passed in: the ad engine, the
 * game mode and the running score are read from process-wide state, so the result describes the
 * moment of the call.
 */
#include "app/snapshot.h"

#include <nlohmann/json.hpp>

#include "ads/core/ad_engine.h"
#include "ads/core/ad_engine_snapshot.h"
#include "ads/debug/mediation_debugger.h"
#include "app/scene_query.h"
#include "game/running_score.h"
#include "platform/analytics/analytics.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"
#include "platform/backends/sandbox_ads/sandbox_banner_view.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "shell/home.h"

namespace vantoro {

namespace {

// Takes the first one found, on inactive objects as well, which the object list in snapshot leaves
// out; with none it gives null, and adsJson then writes no "debugger" key.
const MediationDebugger* debuggerOf(const Engine& engine) {
    for (const GameObject* o : engine.liveObjects())
        if (const auto* d = o->getComponent<MediationDebugger>()) return d;
    return nullptr;
}

// The ad engine's fields when there is one, and what the sandbox networks did and show when they run.
nlohmann::json adsJson(const Engine& engine, const SandboxAdNetworks* sandbox) {
    // The empty object is explicit because a default json value is null: with no ad engine,
    // sandbox or debugger, "ads" is still {} for whoever reads it.
    nlohmann::json ads = AdEngine::_instance ? adEngineSnapshot(*AdEngine::_instance) : nlohmann::json::object();
    if (sandbox) {
        ads["sandbox"] = sandbox->clock().toJson();
        ads["screenAd"] = screenAdJson(sandbox->clock());
        ads["banners"] = bannersJson(bannerStrips(*sandbox, engine.screenSize(), engine.uiScale()));
    }
    if (const MediationDebugger* debugger = debuggerOf(engine)) ads["debugger"] = debugger->toJson();
    return ads;
}

// The record of finished matches, by opponent, as the settings store holds it.
nlohmann::json statisticsJson(const Statistics& table) {
    // Starts as an object for the same reason: an empty table gives {}, not null.
    nlohmann::json rows = nlohmann::json::object();
    for (const auto& [key, r] : table)
        rows[key] = {{"played", r.played}, {"won", r.won},       {"lost", r.lost},
                     {"drawn", r.drawn},   {"streak", r.streak}, {"bestStreak", r.bestStreak}};
    return rows;
}

// The score since the start of the process in the mode in use: first is the player against the device,
// the first name between two players.
nlohmann::json runningScoreJson() {
    // Read once, so the mode written below and the tally chosen here agree.
    const bool againstDevice = home::isSinglePlayer;
    const running_score::Tally& t =
        againstDevice ? running_score::againstDevice() : running_score::lastBetweenPlayers();
    return {{"mode", againstDevice ? "one_player" : "two_players"},
            {"first", t.first},
            {"second", t.second},
            {"drawn", t.drawn}};
}

}  // namespace

nlohmann::json snapshot(Engine& engine, const SandboxAdNetworks* sandbox) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* o : engine.liveObjects()) {
        if (!o->activeInHierarchy()) continue;
        const Vec3 p = o->position();
        // The JSON library makes an object of a braced list only when each element is a pair that
        // starts with a string; the three bare numbers of the position therefore become an array.
        nlohmann::json entry{{"name", o->name()}, {"position", {p.x, p.y, p.z}}};
        // "text" and "screenRect" are written only for objects that have them, so a reader must
        // allow for a missing key.
        if (auto text = textOf(*o)) entry["text"] = *text;
        if (const auto* w = o->getComponent<Widget>()) {
            const Rect r = w->screenRect();
            entry["screenRect"] = {r.x, r.y, r.w, r.h};
        }
        objects.push_back(std::move(entry));
    }
    nlohmann::json controls = nlohmann::json::array();
    for (const auto& c : engine.gui().controls())
        controls.push_back(
            {{"name", c.name}, {"kind", c.kind}, {"rect", {c.rect.x, c.rect.y, c.rect.w, c.rect.h}}, {"text", c.text}});
    nlohmann::json settings = nlohmann::json::object();
    // The visitor receives the value in the type it is held in, so a number stays a JSON number
    // instead of turning into text.
    for (const auto& entry : engine.settings().all())
        std::visit([&](const auto& v) { settings[entry.first] = v; }, entry.second);

    // The three containers built above are moved into the result, so nothing may read them after
    // this.
    return {{"frame", engine.frameCount()},      {"time", engine.time()},
            {"scene", engine.sceneName()},       {"screen", {engine.screenSize().w, engine.screenSize().h}},
            {"objects", std::move(objects)},     {"guiControls", std::move(controls)},
            {"settings", std::move(settings)},   {"analytics", analyticsJson(engine.analytics().events())},
            {"ads", adsJson(engine, sandbox)},   {"statistics", statisticsJson(engine.settings().statistics())},
            {"runningScore", runningScoreJson()}};
}

}  // namespace vantoro
