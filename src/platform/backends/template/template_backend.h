// Window, input, painting, screenshots, sound and clock for a port that has none of them yet: no events,
// a fixed 800×480 screen that shows nothing, no screenshots, silence, and a clock that stands still (run the
// engine on a fixed step until the port has a clock of its own).
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/template/not_available.h"
#include "platform/backends/template/template_audio_device.h"

namespace vantoro {

class TemplateBackend final : public Backend {
public:
    // The widgets' design space, so the layout of every screen holds as designed.
    static constexpr Size kScreen{800, 480};

    explicit TemplateBackend(NotAvailable& notAvailable) : notAvailable_(notAvailable), audio_(notAvailable) {}

    void pollEvents(std::vector<InputEvent>& out) override;
    [[nodiscard]] Size screenSize() const override;
    void present(const DrawList& frame) override;
    // False: no picture is written.
    bool saveScreenshot(const DrawList& frame, const std::string& path) override;
    AudioDevice& audio() override { return audio_; }
    // 0, always.
    [[nodiscard]] double now() override;
    // Returns at once.
    void waitForNextFrame(const NextFrame& next) override;
    // "none": nothing is painted yet.
    [[nodiscard]] std::string rendererName() const override { return "none"; }

private:
    NotAvailable& notAvailable_;
    TemplateAudioDevice audio_;
};

}  // namespace vantoro
