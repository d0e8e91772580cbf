#include "platform/platform.h"

#include "platform/engine/engine.h"

namespace vantoro {

PlatformServices engineServices(const Platform& platform) {
    return {.system = &platform.system,
            .java = &platform.java,
            .games = &platform.games,
            .analytics = &platform.analytics,
            .http = &platform.http,
            .device = &platform.device,
            .ads = &platform.ads,
            .jobs = &platform.jobs,
            .assets = platform.assets,
            .polled = platform.polled};
}

std::string standInsLine(const Platform& platform) {
    std::string list;
    for (const std::string& standIn : platform.standIns) list += (list.empty() ? "" : ", ") + standIn;
    return "stand-ins: " + (list.empty() ? std::string("none") : list);
}

}  // namespace vantoro
