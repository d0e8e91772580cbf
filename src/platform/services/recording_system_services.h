// System services that only remember what they were asked, for headless runs and tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/system_services.h"

namespace vantoro {

class RecordingSystemServices final : public SystemServices {
public:
    // Remembers every address asked for, and answers as a desktop would: true for a web address only.
    bool openUrl(std::string_view url) override;
    void quit() override { ++quitRequests_; }
    void setSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
    bool setClipboardText(std::string_view text) override;
    [[nodiscard]] std::string clipboardText() const override { return clipboard_; }

    [[nodiscard]] const std::vector<std::string>& requestedUrls() const { return urls_; }
    [[nodiscard]] int quitRequests() const { return quitRequests_; }
    // The last time-out set, if any was.
    [[nodiscard]] std::optional<int> sleepTimeout() const { return sleepTimeout_; }
    // Every text put on the clipboard, oldest first.
    [[nodiscard]] const std::vector<std::string>& clipboardHistory() const { return clipboardHistory_; }

private:
    std::vector<std::string> urls_;
    int quitRequests_ = 0;
    std::optional<int> sleepTimeout_;
    std::string clipboard_;
    std::vector<std::string> clipboardHistory_;
};

}  // namespace vantoro
