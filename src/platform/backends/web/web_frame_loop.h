// The browser's frame loop: one engine frame per animation frame while the engine needs frames, a timer
// for a frame due later, and nothing at all while the game waits for input, so a page at rest costs no CPU.
#pragma once

#include <functional>

#include "platform/backend.h"

namespace vantoro {

class WebBackend;

class WebFrameLoop {
public:
    // `step` runs one frame and answers when the next is due, on the backend's clock.
    using Step = std::function<NextFrame()>;

    WebFrameLoop(WebBackend& backend, Step step);
    ~WebFrameLoop();
    WebFrameLoop(const WebFrameLoop&) = delete;
    WebFrameLoop& operator=(const WebFrameLoop&) = delete;

    // A frame at the next animation frame: input arrived, a reply came, a script began.
    void wake();

private:
    static int onAnimationFrame(double time, void* self);
    static void onTimer(void* self);
    void animationFrame();
    void requestAnimationFrame();
    void cancelTimer();
    void schedule(const NextFrame& next);

    WebBackend& backend_;
    Step step_;
    bool frameDue_ = false;
    bool animationFrameRequested_ = false;
    long timer_ = 0;
};

}  // namespace vantoro
