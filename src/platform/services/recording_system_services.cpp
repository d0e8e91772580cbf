/*
 * Records each address before isWebUrl() judges it, so refused ones are listed too, and keeps
 * clipboard text both as the current value and in a history that retains repeats.
 */
#include "platform/services/recording_system_services.h"

#include <spdlog/spdlog.h>

namespace vantoro {

bool RecordingSystemServices::openUrl(std::string_view url) {
    urls_.emplace_back(url);
    if (isWebUrl(url)) return true;
    spdlog::warn("not opening \"{}\": only http:// and https:// addresses are opened", printableUrl(url));
    return false;
}

bool RecordingSystemServices::setClipboardText(std::string_view text) {
    clipboard_ = text;
    clipboardHistory_.push_back(clipboard_);
    return true;
}

}  // namespace vantoro
