/*
 * Computes a shape's picture pixel by pixel, with no SDL drawing calls. Each pixel's offset from
 * the sprite's centre goes to the formula for its shape, which answers with alpha, shade and
 * glint; these are then applied to the key's colour and packed. The result depends on the key
 * alone, so equal keys give equal pictures.
 */
#include "platform/backends/sdl/shape_sprites.h"

#include <algorithm>
#include <cmath>

namespace vantoro {

namespace {

// Pixel coverage of an edge at signed distance `inside` (positive inside): a box filter one pixel wide.
float coverage(float inside) { return std::clamp(inside + 0.5f, 0.f, 1.f); }

// Rises from 0 at edge0 to 1 at edge1, level at both ends. The edges must differ, or the division
// is by zero.
float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

struct Pixel {
    float dx;  // from the centre, in pixels
    float dy;
    float dist;
};

// A colour as it is lit: `shade` scales it towards black, `glint` mixes it towards white.
struct Lit {
    float alpha;
    float shade = 1.f;
    float glint = 0.f;
};

Lit disc(const Pixel& p, float r) { return {coverage(r - p.dist)}; }

// The stroke lies inside the radius: with r = 10 and stroke 2, alpha is 1 at distance 9 and one
// half at 8 and 10.
Lit ring(const Pixel& p, float r, float stroke) { return {coverage(r - p.dist) * coverage(p.dist - (r - stroke))}; }

// Distance from the nearer of the two diagonals, each cut off where its round end touches the circle.
Lit cross(const Pixel& p, float r, float stroke) {
    const float half = stroke / 2.f;
    // With r = 10 and stroke 4 the centre line stops at 8, and the round end adds the other 2. The
    // floor of 0 keeps the clamp's bounds in order when the stroke is wider than the circle.
    const float reach = std::max(r - half, 0.f);
    auto fromDiagonal = [&](float ux, float uy) {
        const float along = std::clamp(p.dx * ux + p.dy * uy, -reach, reach);
        const float ox = p.dx - along * ux;
        const float oy = p.dy - along * uy;
        return std::sqrt(ox * ox + oy * oy);
    };
    constexpr float kDiagonal = 0.70710678f;
    return {coverage(half - std::min(fromDiagonal(kDiagonal, kDiagonal), fromDiagonal(kDiagonal, -kDiagonal)))};
}

Lit piece(const Pixel& p, float r) {
    const float t = p.dist / r;
    // Darkest at t = 0.76, where the factor is 0.82, and back to 1 by t = 0.84.
    const float groove = 1.f - 0.18f * (smoothstep(0.70f, 0.76f, t) - smoothstep(0.76f, 0.84f, t));
    const float rim = 1.f - 0.26f * smoothstep(0.74f, 0.80f, t) - 0.12f * smoothstep(0.85f, 1.f, t);
    const float dome = 1.f - 0.08f * t * t;
    // The glint is centred up and to the left, as y grows downwards; onFace fades it out before
    // the rim.
    const float hx = p.dx + 0.28f * r;
    const float hy = p.dy + 0.32f * r;
    const float spot = 1.f - smoothstep(0.f, 0.52f * r, std::sqrt(hx * hx + hy * hy));
    const float onFace = 1.f - smoothstep(0.64f * r, 0.74f * r, p.dist);
    return {coverage(r - p.dist), dome * rim * groove, 0.42f * spot * onFace};
}

// Alpha is the reverse of a disc's, so the corners stay filled. Shade runs from 0.7 at the hole's
// edge to 1 at edgeWidth beyond it.
Lit cell(const Pixel& p, float holeR, float edgeWidth) {
    const float fromHole = p.dist - holeR;
    return {1.f - coverage(holeR - p.dist), 1.f - 0.3f * (1.f - smoothstep(0.f, edgeWidth, fromHole))};
}

Lit light(const ShapeSpriteKey& key, const Pixel& p) {
    // The shorter side sets the radius, so shapes stay round in an oblong sprite.
    const auto side = static_cast<float>(std::min(key.w, key.h));
    const float r = side / 2.f;
    switch (key.sprite) {
        case ShapeSprite::Disc: return disc(p, r);
        case ShapeSprite::Ring: return ring(p, r, std::max(1.f, static_cast<float>(key.param)));
        case ShapeSprite::Piece: return piece(p, r);
        case ShapeSprite::Cell: return cell(p, side * kCellHoleShare / 2.f, std::clamp(side * 0.07f, 1.f, 5.f));
        case ShapeSprite::Cross: return cross(p, r, std::max(1.f, static_cast<float>(key.param)));
    }
    return {0.f};
}

// Shade comes before glint: 100 at shade 0.5 is 50, and glint 0.42 lifts that to 136.
Uint32 channel(std::uint8_t c, const Lit& lit) {
    const float shaded = static_cast<float>(c) * lit.shade;
    return static_cast<Uint32>(std::lround(std::clamp(shaded + (255.f - shaded) * lit.glint, 0.f, 255.f)));
}

Uint32 argb(const ShapeSpriteKey& key, const Lit& lit) {
    const auto a = static_cast<Uint32>(std::lround(std::clamp(lit.alpha, 0.f, 1.f) * 255.f));
    return a << 24 | channel(key.r, lit) << 16 | channel(key.g, lit) << 8 | channel(key.b, lit);
}

}  // namespace

SurfacePtr makeShapeSprite(const ShapeSpriteKey& key) {
    if (key.w <= 0 || key.h <= 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    const float cx = static_cast<float>(key.w) / 2.f;
    const float cy = static_cast<float>(key.h) / 2.f;
    for (int y = 0; y < key.h; ++y) {
        // Pitch counts bytes and may include padding, so rows are stepped in bytes.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // Half a pixel is added to measure from pixel centres: a height of 4 gives -1.5, -0.5, 0.5
        // and 1.5.
        const float dy = static_cast<float>(y) + 0.5f - cy;
        for (int x = 0; x < key.w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            row[x] = argb(key, light(key, {dx, dy, std::sqrt(dx * dx + dy * dy)}));
        }
    }
    return surface;
}

}  // namespace vantoro
