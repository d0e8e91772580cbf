// The desktop's system services: the browser through xdg-open, SDL's clipboard and screensaver switch.
// Quitting is the app's own business, so `quit` only records the request for the app to act on.
#pragma once

#include "platform/backends/desktop/desktop_url_opener.h"
#include "platform/services/system_services.h"

namespace vantoro {

class SdlSystemServices final : public SystemServices {
public:
    bool openUrl(std::string_view url) override;
    void quit() override { quitRequested_ = true; }
    void setSleepTimeout(int timeout) override;
    bool setClipboardText(std::string_view text) override;
    [[nodiscard]] std::string clipboardText() const override;

    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

private:
    DesktopUrlOpener opener_;
    bool quitRequested_ = false;
    int sleepTimeout_ = 0;
};

}  // namespace vantoro
