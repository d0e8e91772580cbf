// No window: a fixed clock, scripted input, recorded sound. Screenshots go through a painter handed in
// by the caller, since this backend draws nothing itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless/recording_audio_device.h"

namespace vantoro {

using ScreenshotWriter = std::function<bool(const DrawList&, Size, const std::string&)>;

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Size size = {800, 480}, double frameTime = 1.0 / 60.0)
        : size_(size), frameTime_(frameTime) {}

    // Delivered at the next poll, in order.
    void queue(InputEvent e) { queued_.push_back(std::move(e)); }
    // In screen pixels; `density` of them to a logical pixel.
    void setScreenSize(Size s) { size_ = s; }
    void setDensity(float density) { density_ = density; }
    void setTouchScreen(bool touch) { touchScreen_ = touch; }
    void setScreenshotWriter(ScreenshotWriter w) { writer_ = std::move(w); }
    [[nodiscard]] RecordingAudioDevice& recordedAudio() { return audio_; }
    [[nodiscard]] std::uint64_t framesPresented() const { return presented_; }

    void pollEvents(std::vector<InputEvent>& out) override;
    [[nodiscard]] Size screenSize() const override { return size_; }
    [[nodiscard]] float density() const override { return density_; }
    [[nodiscard]] bool touchScreen() const override { return touchScreen_; }
    void present(const DrawList&) override { ++presented_; }
    bool saveScreenshot(const DrawList& frame, const std::string& path) override;
    AudioDevice& audio() override { return audio_; }
    [[nodiscard]] double now() override { return clock_; }
    void waitForNextFrame(const NextFrame& /*next*/) override {}
    [[nodiscard]] std::string rendererName() const override { return "headless"; }

private:
    Size size_;
    float density_ = 1;
    bool touchScreen_ = false;
    double frameTime_;
    double clock_ = 0;
    std::uint64_t presented_ = 0;
    std::vector<InputEvent> queued_;
    RecordingAudioDevice audio_;
    ScreenshotWriter writer_;
};

}  // namespace vantoro
