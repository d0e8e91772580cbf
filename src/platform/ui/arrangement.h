// The screen's shape, which picks the arrangement every screen lays its widgets out in, and the design
// space each arrangement is drawn in. Sizes here are logical pixels (a window point, a CSS pixel, a dp).
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace vantoro {

enum class Arrangement : std::uint8_t {
    // A screen at least 800 x 480 on its side: the 800 x 480 design, scaled up to fill larger screens.
    Landscape,
    // A phone on its side, lower than 480 or narrower than 800: a 640 x 360 design with larger controls.
    Compact,
    // A phone held upright (taller than wide): a 360 x 640 design.
    Portrait,
};

struct DesignSpace {
    float w;
    float h;
};

[[nodiscard]] constexpr DesignSpace designSpace(Arrangement a) {
    switch (a) {
        case Arrangement::Compact: return {640, 360};
        case Arrangement::Portrait: return {360, 640};
        case Arrangement::Landscape: break;
    }
    return {800, 480};
}

[[nodiscard]] constexpr Arrangement arrangementFor(Vec2 logical) {
    if (logical.y > logical.x) return Arrangement::Portrait;
    const DesignSpace landscape = designSpace(Arrangement::Landscape);
    return logical.x >= landscape.w && logical.y >= landscape.h ? Arrangement::Landscape : Arrangement::Compact;
}

// Design pixels to logical pixels: the design space fitted into the screen, whole.
[[nodiscard]] constexpr float designToLogical(Vec2 logical) {
    const DesignSpace d = designSpace(arrangementFor(logical));
    const float sx = logical.x / d.w;
    const float sy = logical.y / d.h;
    return sx < sy ? sx : sy;
}

[[nodiscard]] constexpr const char* arrangementName(Arrangement a) {
    switch (a) {
        case Arrangement::Compact: return "compact";
        case Arrangement::Portrait: return "portrait";
        case Arrangement::Landscape: break;
    }
    return "landscape";
}

}  // namespace vantoro
