// The system around a page: links open in a new tab, quitting leaves for the goodbye page, the screen
// stays on through a wake lock, the clipboard and the share sheet are the browser's.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/system_services.h"

namespace vantoro {

class WebSystemServices final : public SystemServices {
public:
    bool openUrl(std::string_view url) override;
    void quit() override;
    // kNeverSleep holds a screen wake lock where the browser has one, taken again whenever the page comes
    // back into view; any other value lets it go.
    void setSleepTimeout(int timeout) override;
    // The browser writes the clipboard in its own time; the text is kept here for clipboardText().
    bool setClipboardText(std::string_view text) override;
    [[nodiscard]] std::string clipboardText() const override { return clipboard_; }
    // The browser's share sheet (navigator.share); false where it has none.
    bool shareText(std::string_view text) override;

private:
    std::string clipboard_;
};

}  // namespace vantoro
