// What the sandbox ad networks share: the queue of callbacks due at a game time, delivered by poll() on
// the main thread once a frame; the seeded generator of outcomes; and the record of the latest SDK calls,
// callbacks and ads shown, for dump and for tests, whose callbacks are also the mediation debugger's log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/ad_callback_log.h"
#include "platform/backends/sandbox_ads/sandbox_profile.h"
#include "platform/engine/random.h"

namespace vantoro {

// The full-screen ad that holds the screen: whoever draws it, and the player's close and skip.
struct ScreenAd {
    std::uint64_t serial = 0;
    AdNetworkKind network = AdNetworkKind::Velox;
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    double startedAt = 0.0;
    double length = 0.0;  // seconds it runs before it offers close
};

class SandboxClock final : public AdCallbackLog {
public:
    // Records kept of each kind: a long session must not grow with every ad it ever saw.
    static constexpr std::size_t kKeptRecords = 1000;

    explicit SandboxClock(std::uint64_t seed);

    // Runs, in due order, every callback due by `now` that was queued before this poll began; callbacks
    // queued while it runs wait for the next poll, so an answer never arrives inside the call that asked.
    void poll(double now, std::uint64_t frame);
    [[nodiscard]] double now() const { return now_; }
    [[nodiscard]] std::uint64_t frame() const { return frame_; }

    // Queues `callback` for `delay` seconds after the last poll's time. `owner` lets a network drop all it
    // queued when it goes away.
    void after(const void* owner, double delay, std::function<void()> callback);
    void cancel(const void* owner);
    [[nodiscard]] std::size_t pending() const { return queue_.size(); }
    // The game time of the next frame this clock needs: every frame while a full-screen ad counts down to
    // its close, else when the earliest callback is due (infinity when none is queued).
    [[nodiscard]] double frameNeededAt(double now) const;

    // True with the given chance; a chance of 0 or 1 decides without a draw.
    [[nodiscard]] bool chance(double probability);

    // One full-screen ad holds the screen at a time, whichever network showed it. It runs its length and
    // then waits for the player's close; a skip ends it early. `ended` hears how it ended, at once.
    std::uint64_t present(ScreenAd ad, std::function<void(SandboxShow ending)> ended);
    [[nodiscard]] const std::optional<ScreenAd>& screenAd() const { return screenAd_; }
    [[nodiscard]] bool closeOffered() const;
    [[nodiscard]] double remaining() const;  // seconds until close is offered
    // False when there is nothing to close yet.
    bool closeScreenAd();
    // Ends the ad `serial` (the current one when 0) unskipped or closed; false when that ad is not running.
    bool skipScreenAd(std::uint64_t serial = 0);

    void recordCall(AdRecord record);
    void recordCallback(AdRecord record);
    void recordShow(AdRecord record);
    // The latest kKeptRecords of each kind, oldest first.
    [[nodiscard]] const Records& calls() const { return calls_; }
    [[nodiscard]] const Records& callbacks() const override { return callbacks_; }
    [[nodiscard]] const Records& shows() const { return shows_; }
    // Every callback delivered so far, also those no longer kept.
    [[nodiscard]] std::uint64_t callbacksDelivered() const override { return callbacksDelivered_; }

    // {"calls": [...], "callbacks": [...], "shows": [...]}, each entry with "frame", "network", "format",
    // the network's name for the id ("unit", "zone" or "placement") and the call or callback.
    [[nodiscard]] nlohmann::json toJson() const;

private:
    struct Entry {
        double due = 0.0;
        std::uint64_t order = 0;
        const void* owner = nullptr;
        std::function<void()> callback;
    };

    void keep(Records& records, AdRecord record);

    Random random_;
    std::vector<Entry> queue_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    Records calls_;
    Records callbacks_;
    Records shows_;
    std::uint64_t callbacksDelivered_ = 0;
    std::optional<ScreenAd> screenAd_;
    std::function<void(SandboxShow)> screenAdEnded_;
    std::uint64_t screenAds_ = 0;
};

}  // namespace vantoro
