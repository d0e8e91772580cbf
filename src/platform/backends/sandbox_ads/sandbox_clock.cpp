/*
 * Keeps the sandbox's time: callbacks queued until they are due, the one full-screen ad with its
 * countdown, and bounded logs of calls, callbacks and shows. Time moves only in poll(), which sets
 * the time and frame that new delays, the countdown and the records are measured by. An ad's end
 * does not go through the queue: closing or skipping it calls its handler directly.
 */
#include "platform/backends/sandbox_ads/sandbox_clock.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

namespace vantoro {

namespace {

nlohmann::json recordsToJson(const SandboxClock::Records& records, const char* nameKey) {
    auto list = nlohmann::json::array();
    for (const auto& r : records) {
        nlohmann::json entry{{"frame", r.frame},
                             {"network", networkName(r.network)},
                             {networkIdKey(r.network), r.id},
                             {nameKey, r.name}};
        // Format, detail and consent appear only when the record has them, so a reader must not
        // expect these keys in every entry.
        if (r.format) entry["format"] = formatName(*r.format);
        if (!r.detail.empty()) entry["detail"] = r.detail;
        if (r.consent) entry["consent"] = *r.consent;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

SandboxClock::SandboxClock(std::uint64_t seed) : random_(seed) {}

double SandboxClock::frameNeededAt(double now) const {
    // A full-screen ad counts down on screen; once it offers close, only the player's input changes it.
    if (screenAd_ && !closeOffered()) return now;
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& e : queue_) due = std::min(due, e.due);
    return due;
}

void SandboxClock::poll(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
    // If the next order is 5 here, a callback queued during this poll gets 5 or more and is passed
    // over, even with no delay. Without this bound, one that queues itself again at once would
    // keep the loop going forever.
    const std::uint64_t queuedBefore = nextOrder_;
    for (;;) {
        // The search starts afresh each round, because the callback just run may have added or
        // cancelled entries. Equal due times go by order of queueing.
        auto next = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->due > now || it->order >= queuedBefore) continue;
            if (next == queue_.end() || std::tie(it->due, it->order) < std::tie(next->due, next->order)) next = it;
        }
        if (next == queue_.end()) return;
        // Taken out before it runs: a callback that queues another can reallocate the vector,
        // which would leave `next` dangling.
        auto callback = std::move(next->callback);
        queue_.erase(next);
        callback();
    }
}

void SandboxClock::after(const void* owner, double delay, std::function<void()> callback) {
    queue_.push_back(
        {.due = now_ + std::max(delay, 0.0), .order = nextOrder_++, .owner = owner, .callback = std::move(callback)});
}

void SandboxClock::cancel(const void* owner) {
    std::erase_if(queue_, [owner](const Entry& e) { return e.owner == owner; });
}

bool SandboxClock::chance(double probability) {
    if (probability <= 0.0) return false;
    if (probability >= 1.0) return true;
    return random_.unit() < probability;
}

// The screen must be free when this is called, since a second ad would replace the first and its
// `ended` would not be heard. Serials start at 1, leaving 0 to mean the current ad in
// skipScreenAd().
std::uint64_t SandboxClock::present(ScreenAd ad, std::function<void(SandboxShow ending)> ended) {
    ad.serial = ++screenAds_;
    ad.startedAt = now_;
    screenAd_ = std::move(ad);
    screenAdEnded_ = std::move(ended);
    return screenAds_;
}

bool SandboxClock::closeOffered() const { return screenAd_ && remaining() <= 0.0; }

double SandboxClock::remaining() const {
    if (!screenAd_) return 0.0;
    // An ad of 5 seconds started at 12 has 3 left at 14, and 0 from 17 on.
    return std::max(screenAd_->startedAt + screenAd_->length - now_, 0.0);
}

bool SandboxClock::closeScreenAd() {
    if (!closeOffered()) return false;
    screenAd_.reset();
    // The ad and its handler are both cleared before the call, so a handler that presents another
    // ad finds the screen free and its new ad stays.
    if (auto ended = std::exchange(screenAdEnded_, nullptr)) ended(SandboxShow::Completed);
    return true;
}

bool SandboxClock::skipScreenAd(std::uint64_t serial) {
    // Once close is offered a skip is refused, and a serial kept from an earlier ad cannot end the
    // one that followed it.
    if (!screenAd_ || closeOffered() || (serial != 0 && serial != screenAd_->serial)) return false;
    screenAd_.reset();
    if (auto ended = std::exchange(screenAdEnded_, nullptr)) ended(SandboxShow::Skipped);
    return true;
}

void SandboxClock::keep(Records& records, AdRecord record) {
    record.frame = frame_;
    records.push_back(std::move(record));
    // One record goes in per call, so dropping one is enough to stay at the limit.
    if (records.size() > kKeptRecords) records.pop_front();
}

void SandboxClock::recordCall(AdRecord record) { keep(calls_, std::move(record)); }

void SandboxClock::recordCallback(AdRecord record) {
    ++callbacksDelivered_;
    keep(callbacks_, std::move(record));
}

void SandboxClock::recordShow(AdRecord record) { keep(shows_, std::move(record)); }

nlohmann::json SandboxClock::toJson() const {
    return {{"calls", recordsToJson(calls_, "call")},
            {"callbacks", recordsToJson(callbacks_, "callback")},
            {"shows", recordsToJson(shows_, "show")}};
}

}  // namespace vantoro
