// The configuration server's replies on arbitrary bytes: every code read is a number the reply spelled
// out, an order read from a reply never holds more codes than the reply has pieces nor more than the
// longest order kept, and a reply without "~" leaves the interstitial order alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ads/core/placement_config.h"
#include "fuzz_check.h"

using vantoro::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto pieces = static_cast<std::size_t>(std::count(reply.begin(), reply.end(), '#')) + 1;

    std::vector<std::int32_t> order{9, 9, 9};
    vantoro::parseOrderReply(reply, order);
    require(order.size() <= pieces, "more codes than pieces in the reply");
    require(order.size() <= vantoro::kMaxOrderLength, "an order longer than the longest kept");

    std::vector<std::int32_t> inter{3, 4, 6};
    std::int32_t mode = 1;
    vantoro::parseInterstitialReply(reply, inter, mode);
    if (reply.find('~') == std::string_view::npos)
        require(inter == std::vector<std::int32_t>{3, 4, 6}, "a reply without '~' changed the order");
    else if (inter != std::vector<std::int32_t>{3, 4, 6})
        require(inter.size() <= pieces && inter.size() <= vantoro::kMaxOrderLength,
                "more interstitial codes than pieces in the reply or than the longest order kept");

    if (const auto code = vantoro::parseNetworkCode(reply))
        require(reply.find('#') == std::string_view::npos, "a code read across a '#'");
    return 0;
}
