// The three ad networks and the three ad formats, and the names that records, dumps and the developer's
// tools give them.
#pragma once

#include <string_view>

namespace vantoro {

enum class AdNetworkKind { Velox, AdColony, Audience };
enum class AdFormat { Banner, Interstitial, Rewarded };

// "velox", "adcolony", "audience".
[[nodiscard]] std::string_view networkName(AdNetworkKind network);
// "banner", "interstitial", "rewarded".
[[nodiscard]] std::string_view formatName(AdFormat format);
// What a network's ids are called in records and dumps: "unit" (Velox), "zone" (AdColony), "placement".
[[nodiscard]] const char* networkIdKey(AdNetworkKind network);

}  // namespace vantoro
