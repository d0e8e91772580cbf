// URL opener, clipboard, quit and screen sleep for a port without them yet: no address is opened, the
// clipboard takes no text and is empty, and quitting and the sleep time-out are left to the app and the system.
#pragma once

#include <string>
#include <string_view>

#include "platform/backends/template/not_available.h"
#include "platform/services/system_services.h"

namespace vantoro {

class TemplateSystemServices final : public SystemServices {
public:
    explicit TemplateSystemServices(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

    // False.
    bool openUrl(std::string_view url) override;
    // Does nothing: the app ends its own frame loop.
    void quit() override;
    void setSleepTimeout(int timeout) override;
    // False.
    bool setClipboardText(std::string_view text) override;
    // Empty.
    [[nodiscard]] std::string clipboardText() const override;

private:
    NotAvailable& notAvailable_;
};

}  // namespace vantoro
