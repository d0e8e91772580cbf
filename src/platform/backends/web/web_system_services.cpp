/*
 * Forwards system requests to the page's JavaScript, turning its int answers into bools. Only the
 * clipboard text is kept on this side, so that it can be read back without asking the browser.
 */
#include "platform/backends/web/web_system_services.h"

#include <string>

#include <spdlog/spdlog.h>

extern "C" {
// web_system.library.js
void vantoro_system_open_url(const char* url);
void vantoro_system_quit();
void vantoro_system_keep_awake(int awake);
int vantoro_system_write_clipboard(const char* text);
int vantoro_system_share(const char* text);
}

namespace vantoro {

bool WebSystemServices::openUrl(std::string_view url) {
    if (!isWebUrl(url)) {
        spdlog::warn("not opening '{}': only http and https addresses are opened", printableUrl(url));
        return false;
    }
    // A string_view need not end in a zero byte, so a string is made for the C call; it lives only
    // until the call returns.
    vantoro_system_open_url(std::string(url).c_str());
    return true;
}

void WebSystemServices::quit() { vantoro_system_quit(); }

void WebSystemServices::setSleepTimeout(int timeout) { vantoro_system_keep_awake(timeout == kNeverSleep ? 1 : 0); }

bool WebSystemServices::setClipboardText(std::string_view text) {
    // Kept whatever the browser answers, so clipboardText() returns this text even when the result
    // is false.
    clipboard_ = std::string(text);
    return vantoro_system_write_clipboard(clipboard_.c_str()) != 0;
}

bool WebSystemServices::shareText(std::string_view text) {
    return vantoro_system_share(std::string(text).c_str()) != 0;
}

}  // namespace vantoro
