/*
 * Holds one painter for the program: the string-tracking encoder, the last frame painted and the
 * repaint listener. paintCanvasFrame() compares against that last frame, and only when a paint is
 * needed encodes the new one and passes it to the page's JavaScript functions.
 */
#include "platform/backends/web/canvas_painter.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/backends/web/canvas_frame.h"

// canvas_painter.library.js
extern "C" {
void vantoro_canvas_paint(const std::uint32_t* words, std::size_t wordCount, const char* bytes, int width, int height);
float vantoro_canvas_measure(const char* text, std::size_t length, int sizePx);
int vantoro_canvas_take_repaint();
int vantoro_canvas_wants_repaint();
void vantoro_canvas_set_waker(void (*wake)());
void vantoro_canvas_set_assets(const char* dir);
int vantoro_canvas_write_png(const char* path);
}

namespace vantoro {

namespace {

struct CanvasPainter {
    CanvasFrameEncoder encoder{
        [](std::string_view text, int sizePx) { return vantoro_canvas_measure(text.data(), text.size(), sizePx); }};
    DrawList last;
    Size lastSize;
    bool painted = false;
    std::function<void()> listener;
};

CanvasPainter& painter() {
    static CanvasPainter p;
    return p;
}

// The page takes a plain function pointer, which can carry no state, so the listener is looked up
// here.
void wake() {
    if (painter().listener) painter().listener();
}

}  // namespace

void paintCanvasFrame(const DrawList& frame, Size pixels) {
    CanvasPainter& p = painter();
    const bool wanted = vantoro_canvas_take_repaint() != 0;
    // painted covers the first call, when an empty frame could equal the default one. The full
    // frame comparison comes last because it costs the most.
    if (!wanted && p.painted && pixels == p.lastSize && frame == p.last) return;
    p.encoder.encode(frame);
    const auto& words = p.encoder.words();
    // No byte count is passed, as the string entries in the words carry offsets and lengths. Both
    // pointers belong to the encoder and hold until its next encode().
    vantoro_canvas_paint(words.data(), words.size(), p.encoder.bytes().data(), pixels.w, pixels.h);
    p.last = frame;
    p.lastSize = pixels;
    p.painted = true;
}

bool canvasWantsRepaint() { return vantoro_canvas_wants_repaint() != 0; }

void setCanvasRepaintListener(std::function<void()> listener) {
    painter().listener = std::move(listener);
    vantoro_canvas_set_waker(painter().listener ? &wake : nullptr);
}

void setCanvasAssetsDir(const std::string& dir) { vantoro_canvas_set_assets(dir.c_str()); }

bool writeCanvasPng(const std::string& path) { return vantoro_canvas_write_png(path.c_str()) != 0; }

}  // namespace vantoro
