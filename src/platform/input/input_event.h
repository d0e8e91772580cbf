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
    Resized,
    Quit,
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;  // window pixels, origin top-left
    int count = 0;
    std::string text;
};

}  // namespace vantoro
