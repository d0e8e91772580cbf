/*
 * Folds a frame's events into the input state and lets an overlay take what is left of the frame.
 * beginFrame lifts the last capture, so capture() has to follow it in each frame to be covered.
 */
#include "platform/input/input.h"

namespace vantoro {

void Input::beginFrame(const std::vector<InputEvent>& events) {
    // Tests last frame's capture, so it must come before the reset below.
    if (!captured_) seenPointer_ = pointer_;
    captured_ = false;
    pressed_ = pressConsumed_ = pressClaimed_ = released_ = back_ = enter_ = debugToggle_ = false;
    text_.clear();
    backspaces_ = 0;
    keys_.reset();
    for (const auto& e : events) {
        switch (e.type) {
            case InputEventType::PointerMove: pointer_ = e.position; break;
            case InputEventType::PointerDown:
                pointer_ = e.position;
                // A down and an up in one frame leave both edges set and held_ false, so a quick
                // tap still counts.
                pressed_ = held_ = true;
                break;
            case InputEventType::PointerUp:
                pointer_ = e.position;
                released_ = true;
                held_ = false;
                break;
            case InputEventType::TouchCount: touchCount_ = e.count; break;
            case InputEventType::Back: back_ = true; break;
            case InputEventType::Text: text_ += e.text; break;
            case InputEventType::Backspace: ++backspaces_; break;
            case InputEventType::Enter:
                enter_ = true;
                keys_.set(static_cast<std::size_t>(Key::Enter));
                break;
            case InputEventType::DebugToggle: debugToggle_ = true; break;
            case InputEventType::Key:
                // `count` carries the key index here; bitset::set would throw on one out of range.
                if (e.count >= 0 && e.count < kKeyCount) keys_.set(static_cast<std::size_t>(e.count));
                break;
            case InputEventType::Quit: quit_ = true; break;
            case InputEventType::Resized: break;
        }
    }
}

void Input::capture() {
    // The getters mask pointer state by this flag, but those for text, backspaces and Enter do
    // not, hence the clearing.
    captured_ = true;
    consumeText();
}

}  // namespace vantoro
