/*
 * Learns a picture's size from the first 24 bytes of its file, without decoding it. size() asks
 * its cache first, then reads the header through pngSize() and stores the outcome either way, so a
 * failed name is not tried again even if the file appears later.
 */
#include "platform/render/texture_library.h"

#include <array>
#include <fstream>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
// Signature, chunk length, "IHDR", width, height.
constexpr std::size_t kHeaderBytes = 24;
// Larger than any picture the game ships; a bigger claim is a damaged file.
constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t bigEndian(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

std::optional<Size> pngSize(std::string_view b) {
    // The length test comes first because the fixed offsets below reach up to byte 23.
    if (b.size() < kHeaderBytes || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return std::nullopt;
    // PNG stores numbers most significant byte first: 00 00 01 40 is 320.
    const std::uint32_t w = bigEndian(b, 16);
    const std::uint32_t h = bigEndian(b, 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return Size{static_cast<int>(w), static_cast<int>(h)};
}

Size TextureLibrary::size(std::string_view name) {
    if (auto it = sizes_.find(name); it != sizes_.end()) return it->second;
    const std::string path = dir_ + "/" + std::string(name) + ".png";
    std::array<char, kHeaderBytes> header{};
    std::ifstream in(path, std::ios::binary);
    in.read(header.data(), header.size());
    // A file shorter than the header fails the read, so it ends up like one that could not be
    // opened.
    const auto size = in ? pngSize({header.data(), header.size()}) : std::nullopt;
    if (!size) spdlog::warn("picture {} is missing or not a PNG; it is not drawn", path);
    return sizes_.emplace(std::string(name), size.value_or(Size{})).first->second;
}

}  // namespace vantoro
