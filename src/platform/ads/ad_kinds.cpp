/*
 * Turns network and format values into fixed lower-case text. The two array lookups use the enum
 * value as an index without a check, so each table must keep the order and length of its enum.
 */
#include "platform/ads/ad_kinds.h"

#include <array>
#include <cstddef>

namespace vantoro {

std::string_view networkName(AdNetworkKind network) {
    constexpr std::array<std::string_view, 3> names{"velox", "adcolony", "audience"};
    return names[static_cast<std::size_t>(network)];
}

std::string_view formatName(AdFormat format) {
    constexpr std::array<std::string_view, 3> names{"banner", "interstitial", "rewarded"};
    return names[static_cast<std::size_t>(format)];
}

const char* networkIdKey(AdNetworkKind network) {
    switch (network) {
        case AdNetworkKind::AdColony: return "zone";
        case AdNetworkKind::Audience: return "placement";
        case AdNetworkKind::Velox: break;
    }
    return "unit";
}

}  // namespace vantoro
