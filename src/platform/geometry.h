// Small value types shared by every platform service: world vectors, screen rectangles, colours.
#pragma once

#include <cmath>
#include <cstdint>

namespace vantoro {

// Plain values with public fields, passed by copy or const reference and compared field by field.
// Distances build on the vector operators: the difference of two points, dotted with itself, under
// a square root. Colours are 8-bit channels that a tint scales down.
struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    [[nodiscard]] float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    [[nodiscard]] float length() const { return std::sqrt(dot(*this)); }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }

// Screen rectangle in pixels, origin top-left, y growing downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // The right and bottom edges are outside, so touching rectangles never share a point: with x 0
    // and w 10, x = 10 belongs to the neighbour.
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    [[nodiscard]] Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The default is opaque white, which as a tint leaves a colour unchanged.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    [[nodiscard]] Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] Color modulated(const Color& tint) const {
        // The product is computed as int, so 255 * 255 does not overflow before the division.
        // Results round down: 128 tinted by 128 gives 16384 / 255 = 64.
        return {static_cast<std::uint8_t>(r * tint.r / 255), static_cast<std::uint8_t>(g * tint.g / 255),
                static_cast<std::uint8_t>(b * tint.b / 255), static_cast<std::uint8_t>(a * tint.a / 255)};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Size {
    int w = 0;
    int h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace vantoro
