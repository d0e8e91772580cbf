#include "platform/backends/template/template_platform.h"

namespace vantoro {

Platform TemplatePlatform::platform() {
    return {.backend = backend_,
            .settings = settings_,
            .http = http_,
            .java = java_,
            .device = device_,
            .games = games_,
            .analytics = analytics_,
            .system = system_,
            .ads = ads_.adNetworks(),
            .jobs = jobs_,
            .polled = {&ads_},
            .standIns = {"window (template)", "audio (template)", "settings (template, in memory)", "HTTP (template)",
                         "java bridge (template)", "device facts (template)", "games service (template)",
                         "analytics (template)", "system services (template)", "ad networks (template)"}};
}

}  // namespace vantoro
