#include "platform/backends/web/web_backend.h"

#include <emscripten/emscripten.h>

#include "platform/backends/web/canvas_painter.h"
#include "platform/backends/web/web_keys.h"

// The page's side, in web_input.library.js.
extern "C" {
void vantoro_web_attach();
void vantoro_web_detach();
int vantoro_web_canvas_width();
int vantoro_web_canvas_height();
double vantoro_web_density();
int vantoro_web_touch_screen();
void vantoro_web_text_area(int shown, double x, double y, double w, double h);
void vantoro_web_first_paint();
}

namespace vantoro {

WebBackend::WebBackend(AudioDevice* audio) {
    if (audio) audio_ = audio;
    current_ = this;
    vantoro_web_attach();
    // A picture decoded or the canvas restored after the frames stopped: a loop at rest paints again.
    setCanvasRepaintListener([this] { wake(); });
}

WebBackend::~WebBackend() {
    setCanvasRepaintListener({});
    vantoro_web_detach();
    current_ = nullptr;
}

void WebBackend::pollEvents(std::vector<InputEvent>& out) {
    for (auto& e : events_) out.push_back(std::move(e));
    events_.clear();
}

Size WebBackend::screenSize() const { return {vantoro_web_canvas_width(), vantoro_web_canvas_height()}; }

float WebBackend::density() const { return static_cast<float>(vantoro_web_density()); }

bool WebBackend::touchScreen() const { return vantoro_web_touch_screen() != 0; }

double WebBackend::now() { return emscripten_get_now() / 1000.0; }

void WebBackend::present(const DrawList& frame) {
    if (mayPresent_ && !mayPresent_()) {
        held_ = frame;
        return;
    }
    held_.reset();
    paint(frame);
}

bool WebBackend::presentHeld() {
    if (!held_) return false;
    if (mayPresent_ && !mayPresent_()) return true;
    paint(*held_);
    held_.reset();
    return false;
}

// A frame equal to the one on screen at the same size is not painted again, unless the canvas lost it.
void WebBackend::paint(const DrawList& frame) {
    const Size size = screenSize();
    if (painted_ && size == shownSize_ && frame == shown_ && !canvasWantsRepaint()) return;
    paintCanvasFrame(frame, size);
    shown_ = frame;
    shownSize_ = size;
    if (!painted_) vantoro_web_first_paint();
    painted_ = true;
}

bool WebBackend::saveScreenshot(const DrawList& frame, const std::string& path) {
    paintCanvasFrame(frame, screenSize());
    return writeCanvasPng(path);
}

void WebBackend::setTextInputArea(std::optional<Rect> area) {
    if (!area) {
        vantoro_web_text_area(0, 0, 0, 0, 0);
        return;
    }
    vantoro_web_text_area(1, area->x, area->y, area->w, area->h);
}

void WebBackend::push(InputEvent event) {
    events_.push_back(std::move(event));
    wake();
}

}  // namespace vantoro

// The page's handlers hand their events in here, positions in the canvas's pixels.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vantoro_web_pointer(int phase, float x, float y) {
    using vantoro::InputEventType;
    auto* backend = vantoro::WebBackend::current();
    if (!backend) return;
    const InputEventType types[] = {InputEventType::PointerMove, InputEventType::PointerDown,
                                    InputEventType::PointerUp};
    if (phase < 0 || phase > 2) return;
    backend->push({types[phase], {x, y}, 0, {}});
}

EMSCRIPTEN_KEEPALIVE void vantoro_web_touches(int count) {
    if (auto* backend = vantoro::WebBackend::current())
        backend->push({vantoro::InputEventType::TouchCount, {}, count, {}});
}

// 1 when the game took the key, so the page keeps the browser's own meaning from it.
EMSCRIPTEN_KEEPALIVE int vantoro_web_key(const char* code, const char* key, int ctrl, int repeat) {
    auto* backend = vantoro::WebBackend::current();
    if (!backend || !code || !key) return 0;
    auto e = vantoro::webKeyEvent(code, key, ctrl != 0, repeat != 0);
    if (!e) return 0;
    backend->push(std::move(*e));
    return 1;
}

EMSCRIPTEN_KEEPALIVE void vantoro_web_text(const char* text) {
    auto* backend = vantoro::WebBackend::current();
    if (!backend || !text || !*text) return;
    backend->push({vantoro::InputEventType::Text, {}, 0, text});
}

// For the page's other services (Module.vantoroWake): work done outside the frames that a frame should see.
EMSCRIPTEN_KEEPALIVE void vantoro_web_wake() {
    if (auto* backend = vantoro::WebBackend::current()) backend->wake();
}

EMSCRIPTEN_KEEPALIVE void vantoro_web_resized() {
    if (auto* backend = vantoro::WebBackend::current()) backend->push({vantoro::InputEventType::Resized, {}, 0, {}});
}
}
