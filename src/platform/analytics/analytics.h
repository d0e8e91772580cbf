// The analytics-event service: the standard game-start event, custom events with a table of
// parameters, the performance-reporting switch and scene loads. Sends are fire-and-forget.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vantoro {

using AnalyticsValue = std::variant<std::string, int, float, bool>;

// Parameters in the order they were added.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // A key added again keeps its place and takes the new value.
    AnalyticsParams& add(std::string key, AnalyticsValue value);
    [[nodiscard]] const AnalyticsValue* find(std::string_view key) const;
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

    friend bool operator==(const AnalyticsParams&, const AnalyticsParams&) = default;

private:
    std::vector<Entry> entries_;
};

enum class AnalyticsEventKind : std::uint8_t { GameStart, Custom, PerformanceReporting, SceneLoaded };

// One send, as recorded.
struct AnalyticsEvent {
    std::uint64_t sequence = 0;  // 1 for the first send of the launch
    std::chrono::system_clock::time_point time{};
    AnalyticsEventKind kind = AnalyticsEventKind::Custom;
    std::string name{};        // Custom: the event name; SceneLoaded: the scene
    AnalyticsParams params{};  // Custom only
    bool enabled = false;      // PerformanceReporting only
};

// The latest events, oldest first.
using AnalyticsEvents = std::deque<AnalyticsEvent>;

class AnalyticsService {
public:
    // Events kept in memory: a long session must not grow with every event it ever sent.
    static constexpr std::size_t kKeptEvents = 1000;

    virtual ~AnalyticsService() = default;

    virtual void logGameStart() = 0;
    virtual void logEvent(std::string_view name, AnalyticsParams params) = 0;
    virtual void setPerformanceReporting(bool enabled) = 0;
    // The scene system's notice that a scene finished loading.
    virtual void sceneLoaded(std::string_view scene) = 0;

    // The latest kKeptEvents sent this launch, in order.
    [[nodiscard]] virtual const AnalyticsEvents& events() const = 0;
};

// "game_start", "custom", "performance_reporting", "scene_loaded".
[[nodiscard]] std::string_view analyticsKindName(AnalyticsEventKind kind);

// One event as a JSON object whose keys keep their order: "seq", "launch" (when given), "time" (when asked
// for; UTC, ISO 8601 with milliseconds), "kind", then "name" and "params", "enabled" or "scene" by kind.
// Text is kept as given; dump it with the replace error handler.
[[nodiscard]] nlohmann::ordered_json analyticsEventJson(const AnalyticsEvent& event, bool withTime,
                                                        std::string_view launch = {});

// The events for the app's `dump`: an array in send order, without times so that runs compare equal;
// text that is not valid UTF-8 has its bad bytes replaced.
[[nodiscard]] nlohmann::json analyticsJson(const AnalyticsEvents& events);

}  // namespace vantoro
