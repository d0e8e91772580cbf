// Antialiased pictures of the drawn shapes in their colour, made once per pixel size and colour, so a frame
// only copies them. The colour is baked in rather than modulated: unmodulated copies take SDL's fast paths.
#pragma once

#include <cstdint>

#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

enum class ShapeSprite : std::uint8_t {
    Disc,   // filled disc filling the square
    Ring,   // circle outline, stroke `param` pixels
    Piece,  // disc darkening towards its rim, with a soft glint at the upper left
    Cell,   // square with a transparent round hole, darker at the hole's edge
    Cross,  // an X within the inscribed circle, strokes `param` pixels wide with round ends
};

struct ShapeSpriteKey {
    ShapeSprite sprite = ShapeSprite::Disc;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    int w = 0;
    int h = 0;
    int param = 0;

    friend bool operator==(const ShapeSpriteKey&, const ShapeSpriteKey&) = default;
};

struct ShapeSpriteKeyHash {
    std::size_t operator()(const ShapeSpriteKey& k) const {
        std::size_t h = static_cast<std::size_t>(k.sprite) << 24 | static_cast<std::size_t>(k.r) << 16 |
                        static_cast<std::size_t>(k.g) << 8 | k.b;
        h = h * 1000003u ^ static_cast<std::size_t>(k.w);
        h = h * 1000003u ^ static_cast<std::size_t>(k.h);
        return h * 1000003u ^ static_cast<std::size_t>(k.param);
    }
};

// Share of the hole in a board cell's width.
inline constexpr float kCellHoleShare = 0.8f;

// An ARGB8888 surface of the key's size, alpha carrying coverage. Null on failure.
[[nodiscard]] SurfacePtr makeShapeSprite(const ShapeSpriteKey& key);

}  // namespace vantoro
