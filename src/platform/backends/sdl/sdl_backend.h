// The desktop backend: an SDL2 window with SDL_Renderer, SDL2_ttf text and sound mixed on SDL's audio callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/sdl/renderer_choice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vantoro {

class Jobs;
class Painter;
class QuitSignals;
class SdlAudioDevice;
class SdlEventTranslator;
class SdlSubsystem;
class TtfSession;

struct SdlBackendOptions {
    Size size{800, 480};  // window points
    // Screen pixels per logical pixel, to try a high-density screen on any display: the window opens at
    // `size` times this many pixels. Unset: what the display gives (its pixels per window point).
    std::optional<float> density;
    bool uncapped = false;       // no frame pacing, for benchmarks
    bool repaintAlways = false;  // paint even a frame equal to the one shown, for worst-case benchmarks
    // Between frames nobody needs, wait for input or for the time the engine asked for, instead of running
    // frames at the display rate; only when input alone drives the loop (not a frame count or a script).
    bool idleWait = false;
    std::string title = "Vantoro";
    std::string assetsDir = "assets";
    RendererRequest renderer = RendererRequest::Auto;
};

class SdlBackend final : public Backend {
public:
    // Null, with a one-line reason in `error`, when SDL cannot open a window (no display, for one). Sounds are
    // made on `jobs`, which outlives the backend.
    [[nodiscard]] static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options, Jobs& jobs,
                                                            std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void pollEvents(std::vector<InputEvent>& out) override;
    [[nodiscard]] Size screenSize() const override { return output_; }
    [[nodiscard]] float density() const override;
    // Whether SDL knows a touch device (some systems count a touch pad as one too).
    [[nodiscard]] bool touchScreen() const override;
    // Skips a frame equal to the one on screen unless the window was exposed, resized or restored since.
    void present(const DrawList& frame) override;
    bool saveScreenshot(const DrawList& frame, const std::string& path) override;
    AudioDevice& audio() override;
    [[nodiscard]] double now() override;
    // Sleeps to the next paced frame, or, with the idle wait, waits on SDL's events until input or the time
    // `next` asks for; a reply to a request in flight ends the pause early.
    void waitForNextFrame(const NextFrame& next) override;
    // The renderer painting the window and why it was chosen: "software (OpenGL is llvmpipe)".
    [[nodiscard]] std::string rendererName() const override { return rendererName_; }

    // How many frames were really painted and shown, so tests can see idle frames being skipped.
    [[nodiscard]] std::uint64_t framesPainted() const { return painted_; }

private:
    using Clock = std::chrono::steady_clock;

    explicit SdlBackend(SdlBackendOptions options);
    bool open(Jobs& jobs, std::string& error);
    void refreshSize();
    void paintAndPresent(const DrawList& frame);
    void noteWindowEvent(unsigned char event);
    // Blocks until an event is queued or the clock reaches `until` (seconds; NextFrame::kOnInput: no limit).
    void waitForEvent(double until);
    [[nodiscard]] double secondsAt(Clock::time_point t) const;

    struct SdlDeleter {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
    };

    // Declared in the order they are made; destruction runs the other way.
    SdlBackendOptions options_;
    std::unique_ptr<SdlSubsystem> video_;
    std::unique_ptr<TtfSession> ttf_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlEventTranslator> events_;
    std::unique_ptr<QuitSignals> quitSignals_;
    std::string rendererName_;
    Size windowPoints_{1, 1};
    Size output_{1, 1};
    bool minimised_ = false;
    bool stale_ = true;  // the window's content may no longer match the last frame shown
    DrawList shown_;
    std::uint64_t painted_ = 0;
    Clock::time_point start_ = Clock::now();
    Clock::time_point nextFrame_ = start_;
};

}  // namespace vantoro
