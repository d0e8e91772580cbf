/*
 * Records what a sandbox network is asked and what it answers, and turns the profile into timed
 * outcomes. Derived networks call the record functions, which stamp the network's name on an entry
 * and pass it to the shared clock. Answers go through later, which queues them on that clock with
 * this object as owner. A load takes its delay and result from decideLoad, and a full-screen show
 * goes through present.
 */
#include "platform/backends/sandbox_ads/sandbox_network_base.h"

#include <utility>

namespace vantoro {

SandboxNetworkBase::SandboxNetworkBase(AdNetworkKind network, const SandboxNetworkProfile& profile, SandboxClock& clock,
                                       Formats formats)
    : network_(network), profile_(profile), clock_(clock), formats_(std::move(formats)) {}

// Queued work holds a bare `this`, so it has to be cancelled before the object's memory goes.
SandboxNetworkBase::~SandboxNetworkBase() { clock_.cancel(this); }

std::optional<AdFormat> SandboxNetworkBase::formatOf(std::string_view id) const {
    const auto it = formats_.find(id);
    if (it == formats_.end()) return std::nullopt;
    return it->second;
}

void SandboxNetworkBase::recordCall(std::optional<AdFormat> format, const std::string& id, std::string call,
                                    std::string detail) {
    clock_.recordCall(
        {.network = network_, .format = format, .id = id, .name = std::move(call), .detail = std::move(detail)});
}

void SandboxNetworkBase::recordConsentedCall(std::optional<AdFormat> format, const std::string& id, std::string call,
                                             std::string detail) {
    clock_.recordCall({.network = network_,
                       .format = format,
                       .id = id,
                       .name = std::move(call),
                       .detail = std::move(detail),
                       .consent = consent_});
}

void SandboxNetworkBase::takePrivacyConsent(bool consented) {
    consent_ = consented;
    recordConsentedCall(std::nullopt, "", "setPrivacyConsent");
}

void SandboxNetworkBase::recordCallback(AdRecord callback) {
    callback.network = network_;
    clock_.recordCallback(std::move(callback));
}

void SandboxNetworkBase::recordShow(AdFormat format, const std::string& id, std::string detail) {
    clock_.recordShow({.network = network_, .format = format, .id = id, .name = "show", .detail = std::move(detail)});
}

void SandboxNetworkBase::later(double delay, std::function<void()> run) { clock_.after(this, delay, std::move(run)); }

// The record is written before `deliver` runs, so calls the app makes from inside its callback are
// logged after the callback that caused them.
void SandboxNetworkBase::answer(double delay, AdRecord callback, std::function<void()> deliver) {
    later(delay, [this, callback = std::move(callback), deliver = std::move(deliver)] {
        recordCallback(callback);
        deliver();
    });
}

// A delay equal to the time-out still answers. With a time-out of 30, a loadDelay of 30 gives an
// answer at 30, while 40 or none gives the time-out message at 30 with `filled` left false.
SandboxNetworkBase::LoadOutcome SandboxNetworkBase::decideLoad(AdFormat format, std::string_view what) {
    const auto& f = profile_.format(format);
    const bool filled = clock_.chance(f.fill);
    if (!f.loadDelay || *f.loadDelay > f.timeout) return {.delay = f.timeout, .timeout = f.timeoutMessage(what)};
    return {.delay = *f.loadDelay, .filled = filled};
}

// The clock's serial ties the queued skip to this one presentation. The skip is queued only where
// the profile says Skipped; otherwise the ad is left to the clock and its length.
void SandboxNetworkBase::present(AdFormat format, const std::string& id, std::function<void(SandboxShow)> ended) {
    const auto& f = profile_.format(format);
    recordShow(format, id, std::string(sandboxName(f.show)));
    const auto serial =
        clock_.present({.network = network_, .format = format, .id = id, .length = f.length}, std::move(ended));
    if (f.show == SandboxShow::Skipped)
        later(SandboxFormatProfile::kSkipAfter, [this, serial] { clock_.skipScreenAd(serial); });
}

}  // namespace vantoro
