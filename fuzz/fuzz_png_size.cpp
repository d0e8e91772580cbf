// pngSize on arbitrary bytes: a size it reports is the one the IHDR header declares, within bounds, and
// depends on the first 24 bytes alone, which is all TextureLibrary reads of a file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/render/texture_library.h"

namespace {

using vantoro::fuzz::require;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto png = vantoro::pngSize(bytes);
    require(png == vantoro::pngSize(bytes.substr(0, 24)), "the answer depends on bytes past the header");
    if (!png) return 0;
    require(size >= 24, "a size read from a short header");
    require(bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)), "a size without the PNG signature");
    require(bytes.substr(12, 4) == "IHDR", "a size from a chunk other than IHDR");
    require(png->w >= 1 && png->w <= 16384 && png->h >= 1 && png->h <= 16384, "a size out of bounds");
    require(static_cast<std::uint32_t>(png->w) == bigEndian(data + 16) &&
                static_cast<std::uint32_t>(png->h) == bigEndian(data + 20),
            "a size other than the declared one");
    return 0;
}
