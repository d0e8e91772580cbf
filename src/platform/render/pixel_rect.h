// How a painter turns a draw command's float rectangle into whole screen pixels, the same in every backend
// so that each paints a frame onto the same pixels.
#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vantoro {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Coordinates are kept within this, far outside any screen, so conversions stay defined for absurd ones.
inline constexpr float kPixelCoordLimit = 1.0e6f;

// Rounded to the nearest pixel, within kPixelCoordLimit.
[[nodiscard]] int toPixel(float v);
[[nodiscard]] bool isFinite(const Rect& r);
// Edges rounded separately, so rectangles that touch in floats still touch in pixels; none when empty or
// not finite.
[[nodiscard]] std::optional<PixelRect> pixelRect(const Rect& r);
// The square a disc inscribed in `r` occupies, centred on it.
[[nodiscard]] std::optional<PixelRect> inscribedSquare(const Rect& r);

}  // namespace vantoro
