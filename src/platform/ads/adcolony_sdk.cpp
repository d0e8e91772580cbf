/*
 * Names a banner position from a table that must follow the order of AdPosition.
 */
#include "platform/ads/adcolony_sdk.h"

#include <array>
#include <cstddef>

namespace vantoro::adcolony {

std::string_view name(AdPosition position) {
    constexpr std::array<std::string_view, 2> names{"TOP", "BOTTOM"};
    return names[static_cast<std::size_t>(position)];
}

}  // namespace vantoro::adcolony
