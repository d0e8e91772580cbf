// The browser's backend: the page's canvas at the device-pixel ratio, its pointer, touch and keys, a real
// text input for names and the browser's clock. The browser owns the loop (web_frame_loop.h), so this
// backend never waits.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace vantoro {

class WebBackend final : public Backend {
public:
    // Takes the page's canvas and text input and listens to them; one backend per page. Sounds go to
    // `audio`, which outlives the backend; none: silence.
    explicit WebBackend(AudioDevice* audio = nullptr);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void pollEvents(std::vector<InputEvent>& out) override;
    [[nodiscard]] Size screenSize() const override;
    [[nodiscard]] float density() const override;
    [[nodiscard]] bool touchScreen() const override;
    void present(const DrawList& frame) override;
    bool saveScreenshot(const DrawList& frame, const std::string& path) override;
    AudioDevice& audio() override { return *audio_; }
    [[nodiscard]] double now() override;
    // The browser waits between frames: the frame loop asks it for the next one.
    void waitForNextFrame(const NextFrame&) override {}
    [[nodiscard]] std::string rendererName() const override { return "canvas 2d"; }
    void setTextInputArea(std::optional<Rect> area) override;

    // While `mayPresent` says no, frames are held back and only the newest is kept (a stored claim must be
    // durable before it shows).
    void setPresentGate(std::function<bool()> mayPresent) { mayPresent_ = std::move(mayPresent); }
    // Paints the frame held back once the gate lets it; true while one is still held.
    bool presentHeld();
    // Called as input arrives from the page, or anything else a frame should follow, so the loop runs one.
    void setWakeListener(std::function<void()> listener) { onWake_ = std::move(listener); }
    // An event from the page's handlers, in the canvas's pixels.
    void push(InputEvent event);
    // Something outside the frames happened that a frame should see (a reply, a stored write).
    void wake() {
        if (onWake_) onWake_();
    }
    // The page's backend, for its event handlers; null before one is made.
    [[nodiscard]] static WebBackend* current() { return current_; }

private:
    void paint(const DrawList& frame);

    static inline WebBackend* current_ = nullptr;
    SilentAudioDevice silent_;
    AudioDevice* audio_ = &silent_;
    std::vector<InputEvent> events_;
    std::function<void()> onWake_;
    std::function<bool()> mayPresent_;
    std::optional<DrawList> held_;
    DrawList shown_;
    Size shownSize_;
    bool painted_ = false;
};

}  // namespace vantoro
