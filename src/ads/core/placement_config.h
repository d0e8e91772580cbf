// The replies of the placement configuration exchange: network codes separated by "#", and for
// interstitials "~" and the interstitial mode after them. Each parse changes what it has read so far
// and stops at the first piece it cannot read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vantoro {

// Each code is a waterfall step that may wait out a network's own time-out, so an order longer than
// this would keep a player waiting long after he gave up; the codes past it are not read.
inline constexpr std::size_t kMaxOrderLength = 32;

// A signed decimal number that fits 32 bits, with white space (tab, line feed, vertical tab, form
// feed, carriage return, space) allowed around it; none for anything else.
[[nodiscard]] std::optional<std::int32_t> parseNetworkCode(std::string_view text);

// A banner or rewarded-video reply: `order` is emptied, then takes the codes up to the first piece
// that is not a number, at most kMaxOrderLength of them. Empty pieces count, so "3#4#" gives 3, 4 and
// "" gives nothing. A UTF-8 byte-order mark in front of the reply is not part of it.
void parseOrderReply(std::string_view reply, std::vector<std::int32_t>& order);

// An interstitial reply, "codes~mode": the mode after the last "~" goes to `fulladType` when it is a
// number, then the codes before the first "~" are read as parseOrderReply does. A reply without "~"
// can change only `fulladType`.
void parseInterstitialReply(std::string_view reply, std::vector<std::int32_t>& order, std::int32_t& fulladType);

}  // namespace vantoro
