/*
 * Gives the Velox error codes and banner anchors their upper-case names. Each overload indexes its
 * own table with the enum value, unchecked, so a value added to or moved within an enum needs the
 * same change in its table.
 */
#include "platform/ads/velox_sdk.h"

#include <array>
#include <cstddef>

namespace vantoro::velox {

std::string_view name(InitializationError error) {
    constexpr std::array<std::string_view, 2> names{"INTERNAL_ERROR", "INVALID_ARGUMENT"};
    return names[static_cast<std::size_t>(error)];
}

std::string_view name(LoadError error) {
    constexpr std::array<std::string_view, 4> names{"NOT_INITIALIZED", "INVALID_ARGUMENT", "NO_FILL", "TIMEOUT"};
    return names[static_cast<std::size_t>(error)];
}

std::string_view name(ShowError error) {
    constexpr std::array<std::string_view, 5> names{"NOT_INITIALIZED", "NOT_READY", "INVALID_ARGUMENT",
                                                    "ALREADY_SHOWING", "INTERNAL_ERROR"};
    return names[static_cast<std::size_t>(error)];
}

std::string_view name(BannerAnchor anchor) {
    // Center stands between the top and bottom groups, so BottomLeft is index 4 and BottomCenter
    // index 5.
    constexpr std::array<std::string_view, 7> names{"TOP_LEFT",    "TOP_CENTER",    "TOP_RIGHT",   "CENTER",
                                                    "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"};
    return names[static_cast<std::size_t>(anchor)];
}

}  // namespace vantoro::velox
