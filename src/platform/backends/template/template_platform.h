// The skeleton a new port starts from: one of each service the platform needs, every one of them neutral
// and reporting each operation once as not available. Copy the folder, then replace each service with the
// port's own; what the log still reports is what is left to do.
#pragma once

#include <string_view>

#include "platform/ads/unavailable_ad_networks.h"
#include "platform/backends/template/not_available.h"
#include "platform/backends/template/template_analytics.h"
#include "platform/backends/template/template_backend.h"
#include "platform/backends/template/template_device_info.h"
#include "platform/backends/template/template_games_service.h"
#include "platform/backends/template/template_http_client.h"
#include "platform/backends/template/template_java_bridge.h"
#include "platform/backends/template/template_settings.h"
#include "platform/backends/template/template_system_services.h"
#include "platform/jobs/main_thread_jobs.h"
#include "platform/platform.h"

namespace vantoro {

class TemplatePlatform {
public:
    TemplatePlatform() = default;
    TemplatePlatform(const TemplatePlatform&) = delete;
    TemplatePlatform& operator=(const TemplatePlatform&) = delete;

    // Every service, valid while this object lives; each one is listed as a stand-in.
    [[nodiscard]] Platform platform();

private:
    // Declared first: every service reports through it.
    NotAvailable notAvailable_;
    TemplateBackend backend_{notAvailable_};
    TemplateSettings settings_{notAvailable_};
    TemplateHttpClient http_{notAvailable_};
    TemplateJavaBridge java_{notAvailable_};
    TemplateDeviceInfo device_{notAvailable_};
    TemplateGamesService games_{notAvailable_};
    TemplateAnalytics analytics_{notAvailable_};
    TemplateSystemServices system_{notAvailable_};
    // Not a stand-in: a platform without threads runs its jobs this way for good.
    MainThreadJobs jobs_;
    // The neutral networks every platform without ads shares, reporting through the template's own voice.
    UnavailableAdNetworks ads_{
        [this](std::string_view network, std::string_view operation) { notAvailable_.report(network, operation); }};
};

}  // namespace vantoro
