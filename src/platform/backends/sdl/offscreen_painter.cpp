/*
 * Paints one frame into a surface in memory with the same Painter class a window's renderer can
 * use, then saves the surface as a PNG. Every failure ends in one error line and false, except
 * that SDL_ttf not starting only leaves the text out.
 */
#include "platform/backends/sdl/offscreen_painter.h"

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/painter.h"
#include "platform/backends/sdl/png_image.h"
#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

namespace {

// Screens hold no transparency, so the picture is saved as RGB whatever the background's alpha.
SurfacePtr paintToSurface(const DrawList& frame, Size size, const std::string& assetsDir) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGB888));
    if (!target) return nullptr;
    // Declared after the surface it draws into, so it is destroyed first.
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) return nullptr;
    // Must outlive the painter, whose fonts need SDL_ttf.
    const TtfSession ttf;
    if (!ttf.ok()) spdlog::warn("screenshot: SDL_ttf did not start ({}); text is left out", TTF_GetError());
    Painter painter(renderer.get(), assetsDir);
    painter.paint(frame);
    // SDL may queue drawing commands; this makes sure they have reached the surface before it is
    // returned.
    SDL_RenderFlush(renderer.get());
    return target;
}

}  // namespace

bool paintOffscreenPng(const DrawList& frame, Size size, const std::string& path, const std::string& assetsDir) {
    if (size.w <= 0 || size.h <= 0) {
        spdlog::error("screenshot {}: the screen is {}x{}, nothing to save", path, size.w, size.h);
        return false;
    }
    const SurfacePtr picture = paintToSurface(frame, size, assetsDir);
    if (!picture) {
        spdlog::error("screenshot {}: could not paint a {}x{} frame: {}", path, size.w, size.h, SDL_GetError());
        return false;
    }
    if (!savePng(picture.get(), path)) {
        spdlog::error("screenshot {}: could not write the PNG: {}", path, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace vantoro
