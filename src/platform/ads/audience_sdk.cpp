/*
 * Names a banner position from a table in enum order, where Custom comes first, at index 0.
 */
#include "platform/ads/audience_sdk.h"

#include <array>
#include <cstddef>

namespace vantoro::audience {

std::string_view name(AdPosition position) {
    constexpr std::array<std::string_view, 3> names{"CUSTOM", "TOP", "BOTTOM"};
    return names[static_cast<std::size_t>(position)];
}

}  // namespace vantoro::audience
