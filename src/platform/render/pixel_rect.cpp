/*
 * Turns float rectangles into whole pixels, giving nothing for one that is not finite or covers no
 * pixel.
 */
#include "platform/render/pixel_rect.h"

#include <algorithm>
#include <cmath>

namespace vantoro {

// Clamped before rounding, so a huge value stays within the limit.
int toPixel(float v) { return static_cast<int>(std::lround(std::clamp(v, -kPixelCoordLimit, kPixelCoordLimit))); }

bool isFinite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

std::optional<PixelRect> pixelRect(const Rect& r) {
    if (!isFinite(r)) return std::nullopt;
    const int x0 = toPixel(r.x);
    const int y0 = toPixel(r.y);
    // Edges are rounded, not the width, so neighbours meet without a gap: x 0.4 and width 1.2 give
    // 0 to 2, and a rectangle starting at 1.6 begins at 2.
    const int x1 = toPixel(r.x + r.w);
    const int y1 = toPixel(r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<PixelRect> inscribedSquare(const Rect& r) {
    if (!isFinite(r)) return std::nullopt;
    const int side = toPixel(std::min(r.w, r.h));
    if (side <= 0) return std::nullopt;
    const Vec2 c = r.centre();
    const float half = static_cast<float>(side) / 2.f;
    return PixelRect{toPixel(c.x - half), toPixel(c.y - half), side, side};
}

}  // namespace vantoro
