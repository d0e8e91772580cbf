#include "platform/backends/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <thread>

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/frame_wait.h"
#include "platform/backends/sdl/offscreen_painter.h"
#include "platform/backends/sdl/painter.h"
#include "platform/backends/sdl/png_image.h"
#include "platform/backends/sdl/quit_signals.h"
#include "platform/backends/sdl/sdl_audio_device.h"
#include "platform/backends/sdl/sdl_events.h"
#include "platform/backends/sdl/sdl_handles.h"
#include "platform/backends/sdl/sdl_renderer_maker.h"
#include "platform/backends/sdl/window_icon.h"
#include "platform/http/http_client.h"

namespace vantoro {

namespace {

// Whole-number division gives 16,666,666 ns, a hair under a sixtieth of a second.
constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);

// With no display SDL falls back to drivers that draw nowhere; a window nobody can see is no window, unless
// someone asked for such a driver by name (tests do).
bool displayIsReal() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current ? current : "";
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The driver "dummy" is refused when SDL fell back to it, but accepted when the hint names a
    // driver. An empty hint counts as no request.
    return (requested && *requested) || (driver != "offscreen" && driver != "dummy");
}

}  // namespace

void SdlBackend::SdlDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlBackend::SdlDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options, Jobs& jobs, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    if (!backend->open(jobs, error)) return nullptr;
    return backend;
}

SdlBackend::SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {}

// Defaulted here because the header only forward-declares the types its unique_ptrs own, and
// deleting them needs the full definitions.
SdlBackend::~SdlBackend() = default;

bool SdlBackend::open(Jobs& jobs, std::string& error) {
    // Frames are paced here, so a slow swap never stalls the loop and uncapped runs are truly uncapped.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SIGTERM and SIGINT are ours (QuitSignals): SDL's handlers would not end a wait for input.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video_->ok()) {
        error = std::string("no display: set DISPLAY or run under xvfb-run (") + SDL_GetError() + ")";
        return false;
    }
    if (!displayIsReal()) {
        error = "no display: set DISPLAY or run under xvfb-run";
        return false;
    }
    const float density = options_.density.value_or(1.f);
    const int w = std::max(static_cast<int>(std::lround(static_cast<float>(options_.size.w) * density)), 1);
    const int h = std::max(static_cast<int>(std::lround(static_cast<float>(options_.size.h) * density)), 1);
    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error = std::string("could not open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), 1, 1);
    showWindowIcon(window_.get(), options_.assetsDir);
    MadeRenderer made = makeRenderer(window_.get(), options_.renderer);
    renderer_.reset(made.renderer.release());
    rendererName_ = std::move(made.description);
    if (!renderer_) {
        error = std::string("could not create a renderer for the window: ") + SDL_GetError();
        return false;
    }
    ttf_ = std::make_unique<TtfSession>();
    if (!ttf_->ok()) {
        error = std::string("could not start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    spdlog::debug("renderer {} on video driver {}", rendererName_, SDL_GetCurrentVideoDriver());
    painter_ = std::make_unique<Painter>(renderer_.get(), options_.assetsDir);
    audio_ = std::make_unique<SdlAudioDevice>(jobs);
    events_ = std::make_unique<SdlEventTranslator>();
    quitSignals_ = QuitSignals::install();
    if (!quitSignals_) spdlog::warn("SIGTERM and SIGINT end the process without the game's own quit");
    SDL_StartTextInput();
    refreshSize();
    return true;
}

float SdlBackend::density() const {
    if (options_.density)
        return *options_.density * static_cast<float>(output_.w) / static_cast<float>(windowPoints_.w);
    return static_cast<float>(output_.w) / static_cast<float>(windowPoints_.w);
}

bool SdlBackend::touchScreen() const { return SDL_GetNumTouchDevices() > 0; }

// The window is measured in points and the renderer in pixels; on a HiDPI screen 800x480 points
// may be 1600x960 pixels. Both sizes change only to positive values, so layout and pointer mapping
// never get an empty one.
void SdlBackend::refreshSize() {
    minimised_ = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w > 0 && h > 0) windowPoints_ = {w, h};
    // A minimised window may report nothing; the game keeps laying out for the size it last had.
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0) output_ = {w, h};
}

// `stale_` is set only by events after which the window's picture may be lost or the wrong size.
// The sizes are read again after every window event, since minimising, which is not listed, must
// still update `minimised_`.
void SdlBackend::noteWindowEvent(unsigned char event) {
    switch (event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: stale_ = true; break;
        default: break;
    }
    refreshSize();
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // This comes before the translation below, so a resize is reported, and later pointer
        // positions are mapped, with the new size.
        if (e.type == SDL_WINDOWEVENT) noteWindowEvent(e.window.event);
        if (e.type == SDL_RENDER_TARGETS_RESET) stale_ = true;
        // The renderer lost every texture; a fresh painter makes them again.
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            painter_ = std::make_unique<Painter>(renderer_.get(), options_.assetsDir);
            stale_ = true;
        }
        events_->translate(e, {windowPoints_, output_}, out);
    }
    // Some platforms end text input on focus changes; the game always wants typed text.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void SdlBackend::paintAndPresent(const DrawList& frame) {
    painter_->paint(frame);
    SDL_RenderPresent(renderer_.get());
    shown_ = frame;
    stale_ = false;
    ++painted_;
}

void SdlBackend::present(const DrawList& frame) {
    // Returning here leaves `stale_` and `shown_` alone, so a restore seen while minimised still
    // forces a repaint later.
    if (minimised_) return;
    if (!stale_ && !options_.repaintAlways && frame == shown_) return;
    paintAndPresent(frame);
}

bool SdlBackend::saveScreenshot(const DrawList& frame, const std::string& path) {
    int w = 0;
    int h = 0;
    if (minimised_ || SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0)
        return paintOffscreenPng(frame, output_, path, options_.assetsDir);
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    if (!picture) {
        spdlog::error("screenshot {}: {}", path, SDL_GetError());
        return false;
    }
    painter_->paint(frame);
    const bool read =
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, picture->pixels, picture->pitch) == 0;
    SDL_RenderPresent(renderer_.get());
    shown_ = frame;
    stale_ = false;
    ++painted_;
    if (!read) {
        spdlog::error("screenshot {}: could not read the window: {}", path, SDL_GetError());
        return false;
    }
    if (!savePng(picture.get(), path)) {
        spdlog::error("screenshot {}: could not write the PNG: {}", path, SDL_GetError());
        return false;
    }
    return true;
}

AudioDevice& SdlBackend::audio() { return *audio_; }

double SdlBackend::secondsAt(Clock::time_point t) const { return std::chrono::duration<double>(t - start_).count(); }

double SdlBackend::now() { return secondsAt(Clock::now()); }

void SdlBackend::waitForEvent(double until) {
    for (;;) {
        // Rounded up: waking a hair early would only run a frame that finds nothing due and waits again.
        const double ms = std::ceil((until - now()) * 1000.0);
        if (ms <= 0) return;
        // SDL counts in an int of milliseconds, and -1 waits for ever.
        const bool forever = ms > std::numeric_limits<int>::max();
        if (SDL_WaitEventTimeout(nullptr, forever ? -1 : static_cast<int>(ms)) == 1 || forever) return;
    }
}

void SdlBackend::waitForNextFrame(const NextFrame& next) {
    if (options_.uncapped) return;
    nextFrame_ += kFramePeriod;
    const auto t = Clock::now();
    // After a stall, start a fresh schedule instead of rushing frames to catch up.
    if (nextFrame_ + kFramePeriod < t) nextFrame_ = t;
    const FrameWait wait = chooseFrameWait(next, secondsAt(nextFrame_), options_.idleWait);
    if (wait.kind == FrameWait::Kind::Idle) {
        waitForEvent(wait.until);
        // What woke the loop is answered at once; the pace starts again from here.
        nextFrame_ = Clock::now();
        return;
    }
    if (next.http && next.http->waitForReply(std::chrono::duration<double>(nextFrame_ - Clock::now()).count())) {
        nextFrame_ = Clock::now();
        return;
    }
    std::this_thread::sleep_until(nextFrame_);
}

}  // namespace vantoro
