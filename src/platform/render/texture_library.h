// Pictures by name (assets/images/NAME.png) and their pixel sizes, which layouts are computed from.
// A backend loads the pixels itself; this side only reads each file's header, once.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace vantoro {

class TextureLibrary {
public:
    explicit TextureLibrary(std::string dir) : dir_(std::move(dir)) {}

    // {0, 0}, with one log line per name, when the picture is missing or not a PNG.
    [[nodiscard]] Size size(std::string_view name);
    [[nodiscard]] bool exists(std::string_view name) { return size(name).w > 0; }

private:
    std::string dir_;
    std::map<std::string, Size, std::less<>> sizes_;
};

// The width and height a PNG file declares, or none when the bytes are not a PNG header.
[[nodiscard]] std::optional<Size> pngSize(std::string_view headerBytes);

}  // namespace vantoro
