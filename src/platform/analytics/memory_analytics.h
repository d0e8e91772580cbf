// Keeps the latest events in memory, in send order: the sink for tests and headless runs, and the base
// of the sinks that also write every event somewhere.
#pragma once

#include <cstdint>

#include "platform/analytics/analytics.h"

namespace vantoro {

class MemoryAnalytics : public AnalyticsService {
public:
    void logGameStart() final;
    void logEvent(std::string_view name, AnalyticsParams params) final;
    void setPerformanceReporting(bool enabled) final;
    void sceneLoaded(std::string_view scene) final;

    [[nodiscard]] const AnalyticsEvents& events() const final { return events_; }
    [[nodiscard]] bool performanceReporting() const { return performanceReporting_; }

protected:
    // Runs for each event just after it is recorded.
    virtual void recorded(const AnalyticsEvent& event);

private:
    void record(AnalyticsEvent event);

    AnalyticsEvents events_;
    std::uint64_t sent_ = 0;
    bool performanceReporting_ = false;
};

}  // namespace vantoro
