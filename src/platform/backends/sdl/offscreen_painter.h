// Screenshots without a window: paints a frame with SDL's software renderer and writes a PNG. Needs no
// display and no video subsystem, so the headless backend can use it (bind the assets dir to get a
// ScreenshotWriter).
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/render/draw_list.h"

namespace vantoro {

// False, with one log line, when the frame could not be painted or the file not written.
[[nodiscard]] bool paintOffscreenPng(const DrawList& frame, Size size, const std::string& path,
                                     const std::string& assetsDir);

}  // namespace vantoro
