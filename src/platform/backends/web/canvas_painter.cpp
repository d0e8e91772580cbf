#include "platform/backends/web/canvas_painter.h"

#include <spdlog/spdlog.h>

namespace vantoro {

// Until the canvas painter is in, the page stays blank; the automation still sees every frame.
void paintCanvasFrame(const DrawList& frame, Size pixels) {
    static_cast<void>(frame);
    static_cast<void>(pixels);
}

bool writeCanvasPng(const std::string& path) {
    spdlog::warn("screenshot {}: the canvas has no painter yet", path);
    return false;
}

}  // namespace vantoro
