// Turns SDL events into the engine's input events: mouse and touch into one pointer, the back, edit and
// developer keys, text input, resizes and quit.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/geometry.h"
#include "platform/input/input_event.h"

namespace vantoro {

// Where SDL's coordinates land in the drawing: window points to renderer pixels (they differ on HiDPI).
struct PixelMapping {
    Size windowPoints{1, 1};
    Size outputPixels{1, 1};
};

class SdlEventTranslator {
public:
    // Appends what `e` means to the engine, if anything.
    void translate(const SDL_Event& e, const PixelMapping& mapping, std::vector<InputEvent>& out);
    [[nodiscard]] int touchCount() const { return static_cast<int>(fingers_.size()); }

private:
    void finger(const SDL_TouchFingerEvent& e, Uint32 type, const PixelMapping& mapping, std::vector<InputEvent>& out);
    static void key(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out);

    // Fingers down, in the order they touched; the pointer follows `primary_` until it lifts.
    std::vector<SDL_FingerID> fingers_;
    SDL_FingerID primary_ = 0;
    bool hasPrimary_ = false;
};

}  // namespace vantoro
