/*
 * Reads the icon picture from the assets folder and sets it on a window, where a failed read costs
 * one warning and leaves the window untouched.
 */
#include "platform/backends/sdl/window_icon.h"

#include <filesystem>

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/png_image.h"

namespace vantoro {

SurfacePtr loadWindowIcon(const std::string& assetsDir) {
    const std::string file = (std::filesystem::path(assetsDir) / "icons" / "vantoro-128.png").string();
    SurfacePtr icon = loadPng(file);
    // Null is passed on to the caller, which must test it before use.
    if (!icon) spdlog::warn("window icon {} cannot be read ({}); the window keeps the desktop's", file, SDL_GetError());
    return icon;
}

void showWindowIcon(SDL_Window* window, const std::string& assetsDir) {
    // SDL copies the pixels, so the surface may go at once.
    if (const SurfacePtr icon = loadWindowIcon(assetsDir)) SDL_SetWindowIcon(window, icon.get());
}

}  // namespace vantoro
