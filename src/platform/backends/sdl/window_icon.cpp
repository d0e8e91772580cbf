#include "platform/backends/sdl/window_icon.h"

#include <SDL_image.h>

#include <filesystem>

#include <spdlog/spdlog.h>

namespace vantoro {

SurfacePtr loadWindowIcon(const std::string& assetsDir) {
    const std::string file = (std::filesystem::path(assetsDir) / "icons" / "vantoro-128.png").string();
    SurfacePtr icon{IMG_Load(file.c_str())};
    if (!icon) spdlog::warn("window icon {} cannot be read ({}); the window keeps the desktop's", file, IMG_GetError());
    return icon;
}

void showWindowIcon(SDL_Window* window, const std::string& assetsDir) {
    // SDL copies the pixels, so the surface may go at once.
    if (const SurfacePtr icon = loadWindowIcon(assetsDir)) SDL_SetWindowIcon(window, icon.get());
}

}  // namespace vantoro
