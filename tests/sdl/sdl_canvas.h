// A software renderer on an RGB surface with a painter, so tests can paint a DrawList and read pixels back
// without a window; and a scratch directory that is removed afterwards.
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/sdl/painter.h"
#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro::testing {

// Rows are found by pitch, which may be larger than width times pixel size because of padding. x
// and y must lie inside the surface, since nothing here clips them.
inline Color pixelAt(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

inline bool near(Color a, Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels in the box that differ from the background colour.
inline int inkIn(SDL_Surface* s, SDL_Rect box, Color background) {
    int ink = 0;
    // The box is clipped to the surface, so parts outside it add no ink. With tolerance 24, a grey
    // of 24 on black is still background and 25 is ink.
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, s->h); ++y)
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, s->w); ++x)
            if (!near(pixelAt(s, x, y), background, 24)) ++ink;
    return ink;
}

class Canvas {
public:
    explicit Canvas(Size size, std::string assetsDir = VANTORO_ASSETS)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
          painter_(renderer_.get(), std::move(assetsDir)) {}

    void paint(const DrawList& frame) {
        painter_.paint(frame);
        // SDL may batch drawing commands, so without the flush the surface could still hold old
        // pixels when at() or ink() reads it.
        SDL_RenderFlush(renderer_.get());
    }
    [[nodiscard]] Color at(int x, int y) const { return pixelAt(surface_.get(), x, y); }
    [[nodiscard]] int ink(SDL_Rect box, Color background) const { return inkIn(surface_.get(), box, background); }
    [[nodiscard]] Painter& painter() { return painter_; }

private:
    // Declaration order is build order: the renderer needs the surface and the painter needs the
    // renderer. Teardown runs in reverse, so nothing outlives what it draws with.
    TtfSession ttf_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    Painter painter_;
};

// The directory name joins the running test's name and the process id, so it must be made inside a
// test, and two in one test would share one directory.
class ScratchDir {
public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("vantoro-sdl-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vantoro::testing
