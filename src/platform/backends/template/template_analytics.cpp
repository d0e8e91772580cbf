/*
 * Each call drops its arguments and reports a fixed operation name, so events of different names
 * share one warning.
 */
#include "platform/backends/template/template_analytics.h"

namespace vantoro {

void TemplateAnalytics::logGameStart() { notAvailable_.report("analytics", "game start"); }

void TemplateAnalytics::logEvent(std::string_view, AnalyticsParams) { notAvailable_.report("analytics", "event"); }

void TemplateAnalytics::setPerformanceReporting(bool) { notAvailable_.report("analytics", "performance reporting"); }

void TemplateAnalytics::sceneLoaded(std::string_view) { notAvailable_.report("analytics", "scene loaded"); }

const AnalyticsEvents& TemplateAnalytics::events() const {
    notAvailable_.report("analytics", "events");
    // Returned by reference, so the empty list is a member and not a local.
    return none_;
}

}  // namespace vantoro
