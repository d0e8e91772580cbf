/*
 * Works out the description and language once, at construction, while the online state and the
 * device id are asked for at each call.
 */
#include "platform/backends/web/web_device_info.h"

#include <utility>

#include "platform/device/device_id.h"

namespace vantoro {

WebDeviceInfo::WebDeviceInfo(Settings& settings, const BrowserFacts& facts, std::function<bool()> online)
    : settings_(settings),
      description_(describeDevice(facts)),
      language_(browserLanguage(facts.languages)),
      online_(std::move(online)) {}

std::string WebDeviceInfo::deviceUniqueIdentifier() { return storedDeviceId(settings_); }

}  // namespace vantoro
