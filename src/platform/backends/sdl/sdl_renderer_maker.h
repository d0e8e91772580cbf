// Makes the window's SDL_Renderer as asked: an open choice keeps SDL's default unless its OpenGL is a
// software rasteriser; a renderer that cannot be made gives way to the other one.
#pragma once

#include <string>

#include "platform/backends/sdl/renderer_choice.h"
#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

struct MadeRenderer {
    RendererPtr renderer;     // null when neither renderer could be made
    std::string description;  // "software (OpenGL is llvmpipe)", "gl (asked)", ...
};

[[nodiscard]] MadeRenderer makeRenderer(SDL_Window* window, RendererRequest asked);

}  // namespace vantoro
