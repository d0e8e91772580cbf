/*
 * Collects event parameters in a small ordered table and turns recorded events into JSON. Each
 * parameter passes through a visitor that picks its JSON type, and the fields of an event are
 * chosen by its kind. The array form builds on the single-event form, then goes through text once
 * to come out as plain JSON. Nothing here keeps state beyond the parameter table itself.
 */
#include "platform/analytics/analytics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vantoro {

namespace {

// The shortest text that reads back as the same float (fmt's default), so 0.1f is written 0.1 and not
// 0.10000000149.
double shortestDouble(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

// Visits the variant with one overload per alternative, so a bool stays true or false instead of
// becoming 1 or 0. Only floats need converting: widened directly, 0.1f would show its extra digits
// in the JSON.
nlohmann::ordered_json valueJson(const AnalyticsValue& value) {
    struct {
        nlohmann::ordered_json operator()(const std::string& v) const { return v; }
        nlohmann::ordered_json operator()(int v) const { return v; }
        nlohmann::ordered_json operator()(float v) const { return shortestDouble(v); }
        nlohmann::ordered_json operator()(bool v) const { return v; }
    } visitor;
    return std::visit(visitor, value);
}

std::string isoTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    const auto seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // `n` leaves out the terminator, so the suffix overwrites it and continues the same string.
    // The padding keeps three digits: 1700000000123 ms gives 2023-11-14T22:13:20.123Z, and a
    // remainder of 7 gives .007Z.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms % 1000));
    return text;
}

}  // namespace

// A linear search keeps keys unique; returning the table lets calls be chained.
AnalyticsParams& AnalyticsParams::add(std::string key, AnalyticsValue value) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(std::move(key), std::move(value));
    return *this;
}

// Returns null for an absent key. The pointer aims into the vector, so a later add() that grows it
// can leave the pointer dangling.
const AnalyticsValue* AnalyticsParams::find(std::string_view key) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
}

std::string_view analyticsKindName(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::GameStart: return "game_start";
        case AnalyticsEventKind::Custom: return "custom";
        case AnalyticsEventKind::PerformanceReporting: return "performance_reporting";
        case AnalyticsEventKind::SceneLoaded: return "scene_loaded";
    }
    return "unknown";
}

nlohmann::ordered_json analyticsEventJson(const AnalyticsEvent& event, bool withTime, std::string_view launch) {
    nlohmann::ordered_json out;
    out["seq"] = event.sequence;
    if (!launch.empty()) out["launch"] = launch;
    if (withTime) out["time"] = isoTime(event.time);
    out["kind"] = analyticsKindName(event.kind);
    switch (event.kind) {
        case AnalyticsEventKind::GameStart: break;
        case AnalyticsEventKind::Custom: {
            out["name"] = event.name;
            // Starts as an explicit object so that an event without parameters writes {} and not
            // null.
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const auto& [key, value] : event.params.entries()) params[key] = valueJson(value);
            out["params"] = std::move(params);
            break;
        }
        case AnalyticsEventKind::PerformanceReporting: out["enabled"] = event.enabled; break;
        case AnalyticsEventKind::SceneLoaded: out["scene"] = event.name; break;
    }
    return out;
}

nlohmann::json analyticsJson(const AnalyticsEvents& events) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // The launch is left out along with the time, so neither key appears here.
    for (const auto& e : events) out.push_back(analyticsEventJson(e, false));
    // One pass through text with the replace handler leaves only valid UTF-8 for whoever dumps it later.
    return nlohmann::json::parse(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace vantoro
