/*
 * Makes, checks and keeps the identifier: sixteen random bytes are written as hex, and a stored
 * text is used again only if it passes the shape check.
 */
#include "platform/device/device_id.h"

#include <array>
#include <cstdint>
#include <random>

namespace vantoro {

std::string newDeviceId() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(source());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 fall at text positions 8, 13, 18 and 23, where
        // isDeviceId expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0F];
    }
    return id;
}

// Checks the shape only: the version and variant digits are not looked at. Upper-case hex is
// refused, so storedDeviceId replaces such an id.
bool isDeviceId(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string storedDeviceId(Settings& settings) {
    std::string id = settings.getString(kDeviceIdKey);
    if (isDeviceId(id)) return id;
    id = newDeviceId();
    settings.setString(kDeviceIdKey, id);
    return id;
}

}  // namespace vantoro
