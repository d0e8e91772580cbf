// What the app asks of the system around it: open a web page, quit, keep the screen awake, the clipboard,
// a share sheet.
#pragma once

#include <string>
#include <string_view>

namespace vantoro {

class SystemServices {
public:
    // The sleep time-out that keeps the screen on while the app runs.
    static constexpr int kNeverSleep = -1;

    virtual ~SystemServices() = default;

    // Hands an http:// or https:// address to the system's browser without waiting for it; anything
    // else is refused with a log line. False when refused or when the browser could not be started.
    virtual bool openUrl(std::string_view url) = 0;
    // Ends the app at the end of the current frame.
    virtual void quit() = 0;
    // kNeverSleep keeps the screen on; any other value gives the decision back to the system's own
    // setting, since desktops take no per-app time-out.
    virtual void setSleepTimeout(int timeout) = 0;
    // False when the system would not take the text.
    virtual bool setClipboardText(std::string_view text) = 0;
    [[nodiscard]] virtual std::string clipboardText() const = 0;
    // Offers the text to the system's share sheet and says whether the sheet was opened; false where
    // there is none, and the caller shares some other way.
    virtual bool shareText(std::string_view text) {
        static_cast<void>(text);
        return false;
    }
};

// True for an http:// or https:// address (scheme in any case) with a host and no spaces or control
// characters: the only addresses the app hands to a browser.
[[nodiscard]] bool isWebUrl(std::string_view url);

// The address made safe for a log line: control characters escaped, long ones cut short.
[[nodiscard]] std::string printableUrl(std::string_view url);

}  // namespace vantoro
