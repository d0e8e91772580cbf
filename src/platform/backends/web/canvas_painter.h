// The browser's painter: draws a frame's DrawList on the page's canvas `#vantoro-screen` through its 2D
// context, looking as the desktop painter does (its shapes, fonts' sizes and placing, pictures and tints).
// The frame crosses to the page once, encoded (canvas_frame.h); canvas_painter.library.js (linked with
// --js-library) draws it. Everything here runs on the page's main thread, the one that owns the canvas.
#pragma once

#include <functional>
#include <string>

#include "platform/geometry.h"
#include "platform/render/draw_list.h"

namespace vantoro {

// Clears the canvas to the frame's background and draws its commands in order, at `pixels` (the canvas's
// backing store, CSS size x devicePixelRatio; the canvas is given that size if it has another). A frame
// equal to the one painted last, at the same size, is left as it is on the canvas unless
// canvasWantsRepaint() says otherwise. A picture not decoded yet is left out until it is.
void paintCanvasFrame(const DrawList& frame, Size pixels);

// Whether the canvas should be painted again although the frame did not change: a picture arrived since
// the last paint, or the browser dropped and restored the canvas's pixels. Painting clears it.
[[nodiscard]] bool canvasWantsRepaint();

// Called (on the main thread, outside any paint) each time canvasWantsRepaint() turns true, so a loop at
// rest can ask for a frame. Empty to stop being told.
void setCanvasRepaintListener(std::function<void()> listener);

// The folder, in Emscripten's file system, the pictures are read from: <dir>/images/NAME.png for the
// texture NAME. "/assets" unless set; set it before the first frame names a picture.
void setCanvasAssetsDir(const std::string& dir);

// Saves what the canvas shows as a PNG file at `path` in Emscripten's file system; false on failure.
bool writeCanvasPng(const std::string& path);

}  // namespace vantoro
