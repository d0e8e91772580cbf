// Per-frame input state built from the event queue: pointer, press, touches, back key and text.
#pragma once

#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace vantoro {

class Input {
public:
    // Folds this frame's events into the state; edges (press, release, back) last one frame.
    void beginFrame(const std::vector<InputEvent>& events);

    [[nodiscard]] Vec2 pointerPosition() const { return pointer_; }
    // The primary button went down (or a touch began) this frame, and no widget or GUI control took it.
    [[nodiscard]] bool pressed() const { return pressed_ && !pressConsumed_; }
    [[nodiscard]] bool pressedRaw() const { return pressed_; }
    [[nodiscard]] bool released() const { return released_; }
    [[nodiscard]] bool held() const { return held_; }
    [[nodiscard]] int touchCount() const { return touchCount_; }
    [[nodiscard]] bool backPressed() const { return back_; }
    [[nodiscard]] const std::string& typedText() const { return text_; }
    [[nodiscard]] int backspaces() const { return backspaces_; }
    [[nodiscard]] bool enterPressed() const { return enter_; }
    [[nodiscard]] bool debugToggled() const { return debugToggle_; }
    [[nodiscard]] bool quitRequested() const { return quit_; }

    // A widget or GUI control under the pointer owns this press, so the world never sees it.
    void consumePress() { pressConsumed_ = true; }
    // Text and edit keys go to one field only.
    void consumeText() {
        text_.clear();
        backspaces_ = 0;
        enter_ = false;
    }

private:
    Vec2 pointer_;
    bool pressed_ = false;
    bool pressConsumed_ = false;
    bool released_ = false;
    bool held_ = false;
    int touchCount_ = 0;
    bool back_ = false;
    std::string text_;
    int backspaces_ = 0;
    bool enter_ = false;
    bool debugToggle_ = false;
    bool quit_ = false;
};

}  // namespace vantoro
