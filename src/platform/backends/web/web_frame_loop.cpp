/*
 * Runs engine frames from browser callbacks rather than a blocking loop. wake() marks a frame due
 * and asks for an animation frame; animationFrame() runs the step, and schedule() turns its answer
 * into another wake, a timer or rest. An animation frame may also come only to look at a held
 * present, so frameDue_ decides whether the step runs.
 */
#include "platform/backends/web/web_frame_loop.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "platform/backends/web/web_backend.h"

namespace vantoro {

WebFrameLoop::WebFrameLoop(WebBackend& backend, Step step) : backend_(backend), step_(std::move(step)) {
    backend_.setWakeListener([this] { wake(); });
}

WebFrameLoop::~WebFrameLoop() {
    backend_.setWakeListener({});
    cancelTimer();
}

void WebFrameLoop::wake() {
    frameDue_ = true;
    requestAnimationFrame();
}

int WebFrameLoop::onAnimationFrame(double, void* self) {
    static_cast<WebFrameLoop*>(self)->animationFrame();
    // Each frame asks for the next itself, only when one is needed.
    return EM_FALSE;
}

void WebFrameLoop::onTimer(void* self) {
    auto* loop = static_cast<WebFrameLoop*>(self);
    loop->timer_ = 0;
    loop->wake();
}

void WebFrameLoop::animationFrame() {
    animationFrameRequested_ = false;
    if (frameDue_) {
        // Cleared before the step, so a wake() from inside it still counts for the next frame.
        frameDue_ = false;
        // A timer left running would wake the loop again for the frame that runs now.
        cancelTimer();
        schedule(step_());
    }
    // A frame held back from the screen is looked at again each animation frame until it shows.
    if (backend_.presentHeld()) requestAnimationFrame();
}

void WebFrameLoop::requestAnimationFrame() {
    if (animationFrameRequested_) return;
    animationFrameRequested_ = true;
    emscripten_request_animation_frame(&WebFrameLoop::onAnimationFrame, this);
}

void WebFrameLoop::cancelTimer() {
    if (timer_ == 0) return;
    emscripten_clear_timeout(timer_);
    timer_ = 0;
}

void WebFrameLoop::schedule(const NextFrame& next) {
    if (next.at == NextFrame::kOnInput) return;
    const double wait = next.at - backend_.now();
    if (wait <= 0) {
        wake();
        return;
    }
    // Seconds to milliseconds: due at 12.5 with the clock at 12.25 waits 250 ms.
    timer_ = emscripten_set_timeout(&WebFrameLoop::onTimer, wait * 1000.0, this);
}

}  // namespace vantoro
