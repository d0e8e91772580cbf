// The callbacks the ad networks delivered, as a record for the developer's tools (the mediation debugger).
// A backend that keeps such a record offers it beside its networks; the ad engine never reads it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/ads/ad_kinds.h"

namespace vantoro {

// One thing a network did: a call it was asked, a callback it delivered or an ad it showed.
struct AdRecord {
    std::uint64_t frame = 0;
    AdNetworkKind network = AdNetworkKind::Velox;
    std::optional<AdFormat> format;  // none for what concerns the whole network, like initialisation
    std::string id;                  // unit, zone or placement id; the app or game id for initialisation
    std::string name;                // the call or callback, e.g. "load", "onAdLoaded"
    std::string detail;              // what the outcome was, where there is one
    // For a call: whether the network had the player's consent to personalised ads when it was made.
    std::optional<bool> consent;

    bool operator==(const AdRecord&) const = default;
};

class AdCallbackLog {
public:
    using Records = std::deque<AdRecord>;

    virtual ~AdCallbackLog() = default;

    // The latest callbacks kept, oldest first.
    [[nodiscard]] virtual const Records& callbacks() const = 0;
    // Every callback delivered so far, also those no longer kept.
    [[nodiscard]] virtual std::uint64_t callbacksDelivered() const = 0;

protected:
    AdCallbackLog() = default;
    AdCallbackLog(const AdCallbackLog&) = default;
    AdCallbackLog& operator=(const AdCallbackLog&) = default;
};

}  // namespace vantoro
