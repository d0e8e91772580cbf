// Paints the engine's frames on the page's canvas with the browser's 2D context and fonts.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/render/draw_list.h"

namespace vantoro {

// Paints `frame` over the whole canvas, which is `pixels` large.
void paintCanvasFrame(const DrawList& frame, Size pixels);

// Writes what the canvas shows as a PNG file; false when it could not.
bool writeCanvasPng(const std::string& path);

}  // namespace vantoro
