// PNG pictures to and from SDL surfaces through libpng, the one picture format the game reads and writes;
// it spares every start the loaders of a dozen formats it never uses. Errors are left in SDL_GetError().
#pragma once

#include <string>

#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

// The picture as 8-bit RGBA (SDL_PIXELFORMAT_RGBA32), whatever its colour type, depth or interlacing: a
// palette or grey picture is expanded, a transparent colour becomes alpha, a picture without alpha is opaque.
// Null when the file is missing or not a PNG libpng reads.
[[nodiscard]] SurfacePtr loadPng(const std::string& path);

// Writes the surface as an 8-bit PNG: RGBA when its format has alpha, RGB otherwise. False when it could not.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace vantoro
