// Per-frame input state built from the event queue: pointer, press, touches, back key and text.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace vantoro {

class Input {
public:
    // Folds this frame's events into the state; edges (press, release, back) last one frame.
    void beginFrame(const std::vector<InputEvent>& events);

    // While the input is captured, the pointer stays where the app last saw it.
    [[nodiscard]] Vec2 pointerPosition() const { return captured_ ? seenPointer_ : pointer_; }
    // The primary button went down (or a touch began) this frame, and no widget or GUI control took it.
    [[nodiscard]] bool pressed() const { return pressedRaw() && !pressConsumed_; }
    // The press whether or not a widget took it, unless an overlay above the immediate-mode GUI did.
    [[nodiscard]] bool pressedRaw() const { return pressed_ && !captured_ && !pressClaimed_; }
    [[nodiscard]] bool released() const { return released_ && !captured_; }
    [[nodiscard]] bool held() const { return held_ && !captured_; }
    [[nodiscard]] int touchCount() const { return captured_ ? 0 : touchCount_; }
    [[nodiscard]] bool backPressed() const { return back_ && !captured_; }
    [[nodiscard]] const std::string& typedText() const { return text_; }
    [[nodiscard]] int backspaces() const { return backspaces_; }
    [[nodiscard]] bool enterPressed() const { return enter_; }
    // The key went down this frame; never while the input is captured.
    [[nodiscard]] bool keyPressed(Key key) const { return !captured_ && keys_.test(static_cast<std::size_t>(key)); }
    [[nodiscard]] bool debugToggled() const { return debugToggle_; }
    [[nodiscard]] bool quitRequested() const { return quit_; }

    // A widget or GUI control under the pointer owns this press, so the world never sees it.
    void consumePress() { pressConsumed_ = true; }
    // An overlay above the immediate-mode GUI owns this press, so no GUI control sees it either.
    void claimPress() { pressClaimed_ = pressConsumed_ = true; }
    // Text and edit keys go to one field only; the field's Enter is no Enter key for anything else.
    void consumeText() {
        text_.clear();
        backspaces_ = 0;
        enter_ = false;
        keys_.reset(static_cast<std::size_t>(Key::Enter));
    }
    // A prompt in front owns this frame's keys: nothing after it reads one.
    void consumeKeys() { keys_.reset(); }
    // A prompt in front owns this frame's back key: nothing after it reads one.
    void consumeBack() { back_ = false; }
    // Something above the whole app holds the screen (a full-screen ad): from now until the end of the
    // frame nothing reads a press, release, held pointer, touch, back key or text, and the pointer stands
    // still. The developer key and a quit still get through.
    void capture();
    [[nodiscard]] bool captured() const { return captured_; }

private:
    Vec2 pointer_;
    Vec2 seenPointer_;  // the pointer as the app saw it last, kept while the input is captured
    bool captured_ = false;
    bool pressed_ = false;
    bool pressConsumed_ = false;
    bool pressClaimed_ = false;
    bool released_ = false;
    bool held_ = false;
    int touchCount_ = 0;
    bool back_ = false;
    std::string text_;
    int backspaces_ = 0;
    bool enter_ = false;
    std::bitset<kKeyCount> keys_;
    bool debugToggle_ = false;
    bool quit_ = false;
};

}  // namespace vantoro
