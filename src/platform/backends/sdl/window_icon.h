// The game's icon on its window, from the assets, for desktops that show a window's own icon (title bars,
// task switchers) rather than the menu entry's.
#pragma once

#include <string>

#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

// assets/icons/vantoro-128.png (cmake/packaging_files.cmake installs the same file), or null, with one
// log line naming the file, when it is missing or unreadable.
[[nodiscard]] SurfacePtr loadWindowIcon(const std::string& assetsDir);

// Gives `window` the icon; without one the desktop's default stays.
void showWindowIcon(SDL_Window* window, const std::string& assetsDir);

}  // namespace vantoro
