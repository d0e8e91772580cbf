// Everything a backend must supply: one checklist, so a new backend (Android) starts from here.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/geometry.h"
#include "platform/input/input_event.h"
#include "platform/render/draw_list.h"

namespace vantoro {

class HttpClient;

// What a frame answers (Engine::frame): when the next frame is needed. The loop that drives the frames
// hands it to the backend's wait.
struct NextFrame {
    static constexpr double kOnInput = std::numeric_limits<double>::infinity();
    // On the backend's clock (now()); at or before the next paced frame: at the usual pace; kOnInput: only
    // when input or a window event arrives.
    double at = 0;
    // Requests in flight, whose replies end a wait early; null when none is in flight.
    HttpClient* http = nullptr;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Appends the events that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    // In the screen's own pixels, which the frame is painted in.
    [[nodiscard]] virtual Size screenSize() const = 0;
    // Screen pixels per logical pixel (a window point, a CSS pixel, a dp): 2 on a high-density display.
    [[nodiscard]] virtual float density() const { return 1; }
    // Whether the player can press with a finger, so the texts say "tap" rather than "click".
    [[nodiscard]] virtual bool touchScreen() const { return false; }
    // Shows the frame. A backend may skip painting a frame equal to the one on screen.
    virtual void present(const DrawList& frame) = 0;
    // Writes the frame as a PNG; false (with a log line) when it could not.
    virtual bool saveScreenshot(const DrawList& frame, const std::string& path) = 0;
    virtual AudioDevice& audio() = 0;
    // Seconds from a fixed point, for real frame times; a headless backend returns its fixed clock.
    [[nodiscard]] virtual double now() = 0;
    // Waits until the frame `next` asks for is due: a desktop paces at the display rate, or waits for input
    // or that time instead of running frames nobody needs; headless never waits.
    virtual void waitForNextFrame(const NextFrame& next) = 0;
    // What paints the frames and, where there was a choice, why: for reports and the debugger's header.
    [[nodiscard]] virtual std::string rendererName() const = 0;
    // Where the focused text field is on screen, in its pixels; none when no field has the focus. A screen
    // keyboard rises or moves for it; a backend with a real keyboard needs nothing.
    virtual void setTextInputArea(std::optional<Rect> area) { static_cast<void>(area); }
};

}  // namespace vantoro
