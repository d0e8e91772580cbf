/*
 * Fetches the browser's facts from the page as JSON text, turns them into BrowserFacts and builds
 * the device info from them.
 */
#include "platform/backends/web/web_device.h"

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

extern "C" {
// web_device.library.js; the text is the caller's to free.
char* vantoro_device_facts();
int vantoro_device_online();
}

namespace vantoro {

BrowserFacts readBrowserFacts() {
    char* text = vantoro_device_facts();
    // With exceptions off, null or malformed text parses to a discarded value, which is no object,
    // so the facts keep their defaults.
    const auto json = nlohmann::json::parse(text ? text : "", nullptr, false);
    std::free(text);
    BrowserFacts facts;
    if (!json.is_object()) return facts;
    facts.userAgent = json.value("userAgent", "");
    // The order is kept because browserLanguage reads only the first entry.
    for (const auto& language : json.value("languages", nlohmann::json::array()))
        if (language.is_string()) facts.languages.push_back(language.get<std::string>());
    facts.maxTouchPoints = json.value("maxTouchPoints", 0);
    facts.hintPlatform = json.value("platform", "");
    facts.hintPlatformVersion = json.value("platformVersion", "");
    facts.hintModel = json.value("model", "");
    return facts;
}

bool browserOnline() { return vantoro_device_online() != 0; }

std::unique_ptr<WebDeviceInfo> makeWebDeviceInfo(Settings& settings, std::optional<bool> reachable) {
    // A given answer is copied into the function and stays fixed; without one, the browser is
    // asked at each call.
    if (reachable)
        return std::make_unique<WebDeviceInfo>(settings, readBrowserFacts(), [up = *reachable] { return up; });
    return std::make_unique<WebDeviceInfo>(settings, readBrowserFacts(), [] { return browserOnline(); });
}

}  // namespace vantoro
