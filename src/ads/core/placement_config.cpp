// The placement configuration exchange: one form POST per ad format to the maker's configuration
// server, the reply read into the format's order, and the order filter the format set-ups apply.
#include "ads/core/placement_config.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "ads/core/ad_engine.h"
#include "common/preferences.h"
#include "platform/engine/engine.h"
#include "platform/http/http_wait.h"

namespace vantoro {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed, so a
// code followed by a line break still reads.
constexpr bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Servers written on some platforms put one in front of every text reply.
std::string_view withoutByteOrderMark(std::string_view reply) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, these three bytes would make the first code unreadable and the order would
    // come out empty.
    if (reply.starts_with(kByteOrderMark)) reply.remove_prefix(kByteOrderMark.size());
    return reply;
}

}  // namespace

// Reads one whole decimal number with optional white space around it and at most one sign. "
// 6\r\n" gives 6, while "+", "4x" and "4 6" give none.
std::optional<std::int32_t> parseNetworkCode(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // One past the largest magnitude: the most negative 32-bit number.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit stops the loop long before the 64-bit magnitude could
        // overflow, however many digits the text has.
        if (magnitude > kLimit) return std::nullopt;
    }
    // 2147483648 fits only with a minus sign in front.
    if (!negative && magnitude == kLimit) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Reads codes separated by '#' up to the first unreadable one and keeps those before it: "3#4#x#6"
// gives 3, 4. The old order is cleared first, so a reply with an unreadable first code leaves it
// empty. Repeated codes are kept, and reading stops at kMaxOrderLength.
void parseOrderReply(std::string_view reply, std::vector<std::int32_t>& order) {
    order.clear();
    reply = withoutByteOrderMark(reply);
    for (std::size_t start = 0; order.size() < kMaxOrderLength;) {
        const std::size_t end = reply.find('#', start);
        const auto code = parseNetworkCode(reply.substr(start, end == std::string_view::npos ? end : end - start));
        if (!code) return;
        order.push_back(*code);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// The order stands before the first '~' and the mode after the last, so "3#6~2" gives the order 3,
// 6 and fulladType 2. Text between two tildes is ignored. An unreadable mode leaves both the order
// and fulladType untouched.
void parseInterstitialReply(std::string_view reply, std::vector<std::int32_t>& order, std::int32_t& fulladType) {
    reply = withoutByteOrderMark(reply);
    const std::size_t lastTilde = reply.rfind('~');
    const auto mode = parseNetworkCode(lastTilde == std::string_view::npos ? reply : reply.substr(lastTilde + 1));
    if (!mode) return;
    fulladType = *mode;
    const std::size_t firstTilde = reply.find('~');
    // A reply that is only a mode, such as "1", changes fulladType and keeps the order already
    // held.
    if (firstTilde == std::string_view::npos) return;
    parseOrderReply(reply.substr(0, firstTilde), order);
}

void AdEngine::FetchBannerDetail() {
    startTask(WaitForRequestBanner(placementRequest(kBannerPath)), "WaitForRequestBanner");
}

void AdEngine::FetchIntertetialDetail() {
    startTask(WaitForRequestIntertetial(placementRequest(kInterstitialPath)), "WaitForRequestIntertetial");
}

void AdEngine::FetchVideoAddDetail() {
    startTask(WaitForRequestVideo(placementRequest(kRewardedPath)), "WaitForRequestVideo");
}

Task AdEngine::WaitForRequestBanner(HttpRequest request) {
    return placementExchange(std::move(request), &AdEngine::applyBannerReply, &AdEngine::initializebannerSdk);
}

Task AdEngine::WaitForRequestIntertetial(HttpRequest request) {
    return placementExchange(std::move(request), &AdEngine::applyIntertetialReply, &AdEngine::initializefulladSdk);
}

Task AdEngine::WaitForRequestVideo(HttpRequest request) {
    return placementExchange(std::move(request), &AdEngine::applyVideoReply, &AdEngine::initializevideoadSdk);
}

// The id goes out empty unless the player's preference allows personalised ads; the other fields
// are sent either way.
HttpRequest AdEngine::placementRequest(std::string_view path) const {
    Form form{
        {"id", preferences::personalisedAds(engine().settings()) ? deviceId : std::string()},
        {"AppId", appid},
        {"appver", versionName},
        {"osver", osVersion},
        {"model", model},
        {"appname", appname},
        {"language", language},
    };
    // Without a configuration server the address stays empty and the exchange fails without sending.
    const std::string& server = engine().config().configUrl;
    return HttpRequest::post(server.empty() ? std::string() : server + std::string(path), std::move(form));
}

// All three formats run through here: apply runs only on success, setUp always. After a failed
// request the set-up therefore works with the order held before. The request is taken by value, so
// the coroutine owns it while suspended.
Task AdEngine::placementExchange(HttpRequest request, void (AdEngine::*apply)(const std::string& reply),
                                 void (AdEngine::*setUp)()) {
    HttpResult result = HttpResult::failure("no configuration server is set");
    if (!request.url.empty()) result = co_await waitForRequest(engine().http().send(std::move(request)));
    if (result.success) {
        // A reply that cannot be read fully keeps what was read of it; the set-up runs all the same.
        try {
            (this->*apply)(result.body);
        } catch (const std::exception&) {
        }
    }
    (this->*setUp)();
}

void AdEngine::applyBannerReply(const std::string& reply) { parseOrderReply(reply, bannerPriority); }

void AdEngine::applyIntertetialReply(const std::string& reply) {
    parseInterstitialReply(reply, fulladPriority, fulladType);
}

void AdEngine::applyVideoReply(const std::string& reply) { parseOrderReply(reply, videoadPriority); }

void AdEngine::removeExtraBanId() { removeUnsupported(bannerPriority, BannersdkArray); }

void AdEngine::removeExtraFullId() { removeUnsupported(fulladPriority, FullsdkArray); }

void AdEngine::removeExtraVideoId() { removeUnsupported(videoadPriority, RewardedsdkArray); }

// Filters in place and keeps the server's sequence. With 3, 7, 4 the 7 at position 1 is erased, 4
// slides into that position and is checked next, so the position advances only when a code stays.
// A supported code listed twice stays twice.
void AdEngine::removeUnsupported(std::vector<std::int32_t>& order, const std::array<std::int32_t, 3>& supported) {
    for (std::size_t i = 0; i < order.size();) {
        RemoveItem = true;
        if (std::ranges::find(supported, order[i]) != supported.end()) RemoveItem = false;
        // The codes before this position are all supported, so this is the code's first occurrence.
        if (RemoveItem)
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
        RemoveItem = true;
    }
}

}  // namespace vantoro
