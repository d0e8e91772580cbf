/*
 * Builds an event for each send and passes it to one private step that numbers and times it,
 * stores it, then shows it to the derived sink's hook.
 */
#include "platform/analytics/memory_analytics.h"

namespace vantoro {

void MemoryAnalytics::logGameStart() { record({.kind = AnalyticsEventKind::GameStart}); }

void MemoryAnalytics::logEvent(std::string_view name, AnalyticsParams params) {
    record({.kind = AnalyticsEventKind::Custom, .name = std::string(name), .params = std::move(params)});
}

void MemoryAnalytics::setPerformanceReporting(bool enabled) {
    performanceReporting_ = enabled;
    record({.kind = AnalyticsEventKind::PerformanceReporting, .enabled = enabled});
}

void MemoryAnalytics::sceneLoaded(std::string_view scene) {
    record({.kind = AnalyticsEventKind::SceneLoaded, .name = std::string(scene)});
}

void MemoryAnalytics::recorded(const AnalyticsEvent&) {}

void MemoryAnalytics::record(AnalyticsEvent event) {
    event.sequence = ++sent_;
    event.time = std::chrono::system_clock::now();
    events_.push_back(std::move(event));
    // The hook gets a reference into the deque, good only until the event is dropped. After send
    // 1001, events 2 to 1001 remain.
    recorded(events_.back());
    if (events_.size() > kKeptEvents) events_.pop_front();
}

}  // namespace vantoro
