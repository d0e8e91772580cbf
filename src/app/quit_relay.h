// System services as the app sees them: everything goes to the platform's own, and a request to quit
// also ends the app's frame loop.
#pragma once

#include <functional>

#include "platform/services/system_services.h"

namespace vantoro {

class QuitRelay final : public SystemServices {
public:
    explicit QuitRelay(SystemServices& inner) : inner_(inner) {}

    std::function<void()> onQuit;

    bool openUrl(std::string_view url) override { return inner_.openUrl(url); }
    void quit() override {
        inner_.quit();
        if (onQuit) onQuit();
    }
    void setSleepTimeout(int timeout) override { inner_.setSleepTimeout(timeout); }
    bool setClipboardText(std::string_view text) override { return inner_.setClipboardText(text); }
    [[nodiscard]] std::string clipboardText() const override { return inner_.clipboardText(); }
    bool shareText(std::string_view text) override { return inner_.shareText(text); }

private:
    SystemServices& inner_;
};

}  // namespace vantoro
