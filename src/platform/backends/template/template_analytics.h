// The analytics sink for a port without one yet: every event is dropped, and none is kept.
#pragma once

#include <string_view>

#include "platform/analytics/analytics.h"
#include "platform/backends/template/not_available.h"

namespace vantoro {

class TemplateAnalytics final : public AnalyticsService {
public:
    explicit TemplateAnalytics(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

    void logGameStart() override;
    void logEvent(std::string_view name, AnalyticsParams params) override;
    void setPerformanceReporting(bool enabled) override;
    void sceneLoaded(std::string_view scene) override;
    // Empty.
    [[nodiscard]] const AnalyticsEvents& events() const override;

private:
    NotAvailable& notAvailable_;
    AnalyticsEvents none_;
};

}  // namespace vantoro
