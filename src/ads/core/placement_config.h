// The replies of the placement configuration exchange: network codes separated by "#", and for
// interstitials "~" and the interstitial mode after them. Each parse changes what it has read so far
// and stops at the first piece it cannot read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vantoro {

// A signed decimal number that fits 32 bits, with white space (tab, line feed, vertical tab, form
// feed, carriage return, space) allowed around it; none for anything else.
[[nodiscard]] std::optional<std::int32_t> parseNetworkCode(std::string_view text);

// A banner or rewarded-video reply: `order` is emptied, then takes the codes up to the first piece
// that is not a number. Empty pieces count, so "3#4#" gives 3, 4 and "" gives nothing.
void parseOrderReply(std::string_view reply, std::vector<std::int32_t>& order);

// An interstitial reply, "codes~mode": the mode after the last "~" goes to `fulladType` when it is a
// number, then the codes before the first "~" are read as parseOrderReply does. A reply without "~"
// can change only `fulladType`.
void parseInterstitialReply(std::string_view reply, std::vector<std::int32_t>& order, std::int32_t& fulladType);

}  // namespace vantoro
