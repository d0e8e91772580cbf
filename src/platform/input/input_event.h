// The normalised event queue a backend hands to the engine once per frame.
#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace vantoro {

enum class InputEventType : std::uint8_t {
    PointerMove,  // mouse moved or a finger dragged
    PointerDown,  // primary button went down or a touch began
    PointerUp,
    TouchCount,  // number of fingers on the screen changed (in `count`)
    Back,        // the back key (Escape on desktop)
    Text,        // committed UTF-8 text
    Backspace,
    Enter,
    DebugToggle,  // a developer overlay key
    Key,          // a key the game acts on, in `count` (a Key)
    Resized,
    Quit,
};

// The keys the game gives a meaning of its own; text input goes through Text. Enter also comes as an
// Enter event, for text fields.
enum class Key : std::uint8_t {
    H,  // hint
    Left,
    Right,
    Down,
    Enter,
    Space,
    Tab,
    Digit1,  // Digit1 ... Digit7 in order, the board's columns from the left
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Undo,  // Ctrl+Z
    F1,    // help
};
inline constexpr int kKeyCount = static_cast<int>(Key::F1) + 1;

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;  // window pixels, origin top-left
    int count = 0;
    std::string text;
};

}  // namespace vantoro
