/*
 * Simulates the AdColony network on the shared clock. A request is logged, its outcome is settled
 * at once from the profile and a chance roll, and the matching event is queued for later. Requests
 * fail until a successful configure has been delivered, because that delivery is what fills in the
 * configured zones. A filled full-screen request hands out an ad whose show comes back here and
 * occupies the clock's screen, while ad views stay in a list from request until failure or
 * destruction.
 */
#include "platform/ads_sandbox/adcolony_sdk.h"

#include <algorithm>
#include <array>

namespace vantoro::adcolony {

namespace {

constexpr const char* kRewardName = "coins";
constexpr int kRewardAmount = 1;

std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

}  // namespace

// The table follows the enumerator order, Top at 0 and Bottom at 1, so a new position needs an
// entry here too.
std::string_view name(AdPosition position) {
    constexpr std::array<std::string_view, 2> names{"TOP", "BOTTOM"};
    return names[static_cast<std::size_t>(position)];
}

bool InterstitialAd::show() { return sdk_.show(*this); }

void AdView::destroy() {
    // The SDK may drop the last reference to this view, so no member may be touched after the
    // call. Without an SDK only the flag is left to set.
    if (sdk_) return sdk_->destroy(*this);
    destroyed_ = true;
}

AdColonySdk::AdColonySdk(const SandboxNetworkProfile& profile, SandboxClock& clock, ZoneFormats zones)
    : profile_(profile), clock_(clock), zones_(std::move(zones)) {}

// Queued work captures this object and is cancelled first. Views that callers still hold lose
// their pointer, so a later destroy on them does not reach a dead SDK.
AdColonySdk::~AdColonySdk() {
    clock_.cancel(this);
    for (const auto& view : views_) view->sdk_ = nullptr;
}

std::optional<SandboxFormat> AdColonySdk::formatOf(std::string_view zoneId) const {
    const auto it = zones_.find(zoneId);
    if (it == zones_.end()) return std::nullopt;
    return it->second;
}

void AdColonySdk::recordCall(std::optional<SandboxFormat> format, const std::string& id, std::string call,
                             std::string detail) {
    clock_.recordCall({.network = SandboxNetwork::AdColony,
                       .format = format,
                       .id = id,
                       .name = std::move(call),
                       .detail = std::move(detail)});
}

void AdColonySdk::answer(double delay, SandboxRecord callback, std::function<void()> deliver) {
    callback.network = SandboxNetwork::AdColony;
    // The callback is recorded when the delay has run out, just before its handlers, so the log
    // follows delivery and not request order.
    clock_.after(this, delay, [this, callback = std::move(callback), deliver = std::move(deliver)] {
        clock_.recordCallback(callback);
        deliver();
    });
}

void AdColonySdk::configure(const std::string& appId, const AppOptions& options,
                            const std::vector<std::string>& zoneIds) {
    recordCall(std::nullopt, appId, "configure", joined(zoneIds));
    // Stored before the outcome is known, so appOptions() also has a value after a failed
    // initialisation.
    appOptions_ = options;
    if (profile_.init.fail) {
        // The failure path leaves configured_ and the configured zones as they were and gives the
        // handlers an empty zone list.
        answer(profile_.init.delay,
               {.id = appId, .name = "onConfigurationCompleted", .detail = "initialisation failed: no zones"},
               [this] { onConfigurationCompleted({}); });
        return;
    }
    std::vector<Zone> zones;
    for (const auto& id : zoneIds) {
        const auto format = formatOf(id);
        // An id the account lacks is still passed on, marked invalid; its empty format compares
        // unequal to Rewarded.
        zones.push_back({.id = id, .valid = format.has_value(), .rewarded = format == SandboxFormat::Rewarded});
    }
    answer(profile_.init.delay, {.id = appId, .name = "onConfigurationCompleted", .detail = joined(zoneIds)},
           [this, zoneIds, zones = std::move(zones)] {
               // Set on delivery, so a request made while the configuration is still pending fails
               // as not configured.
               configured_ = true;
               configuredZones_ = zoneIds;
               onConfigurationCompleted(zones);
           });
}

void AdColonySdk::requestInterstitial(const std::string& zoneId, std::optional<AdOptions> options) {
    const auto format = formatOf(zoneId);
    recordCall(format, zoneId, "requestInterstitial", options ? "ad options" : "");
    const auto fail = [&](std::string detail, double delay) {
        answer(delay,
               {.format = format,
                .id = zoneId,
                .name = "onRequestInterstitialFailedWithZone",
                .detail = std::move(detail)},
               [this, zoneId] { onRequestInterstitialFailedWithZone(zoneId); });
    };
    if (!configured_) return fail("the SDK is not configured", 0.0);
    const bool inConfiguration = std::ranges::find(configuredZones_, zoneId) != configuredZones_.end();
    // The zone must be in the delivered configuration and in the account, and must not be a banner
    // zone; rewarded zones pass.
    if (!inConfiguration || !format || *format == SandboxFormat::Banner) {
        return fail("no full-screen zone \"" + zoneId + "\" was configured", 0.0);
    }
    const auto& f = profile_.format(*format);
    const bool filled = clock_.chance(f.fill);
    // A missing load delay counts as a network that does not answer. With a timeout of 10, a delay
    // of 12 fails at 10, while a delay of exactly 10 still goes on to the fill result.
    if (!f.loadDelay || *f.loadDelay > f.timeout) return fail(f.timeoutMessage("request"), f.timeout);
    if (!filled) return fail("no fill", *f.loadDelay);
    answer(*f.loadDelay, {.format = format, .id = zoneId, .name = "onRequestInterstitial"}, [this, zoneId] {
        auto ad = std::make_shared<InterstitialAd>(*this, zoneId);
        // show() receives a plain reference and needs a shared pointer for the events. A strong
        // pointer here would make the ad own itself and never be freed.
        ad->self_ = ad;
        onRequestInterstitial(ad);
    });
}

bool AdColonySdk::show(InterstitialAd& ad) {
    const auto format = formatOf(ad.zoneId());
    const auto& f = profile_.format(format.value_or(SandboxFormat::Interstitial));
    const bool busy = clock_.screenAd().has_value();
    // The first match wins: a used ad is reported as used even while another ad is on screen.
    const char* refusal = ad.used_                        ? "the ad was shown before"
                          : busy                          ? "another ad is showing"
                          : f.show == SandboxShow::Failed ? "the ad failed to show"
                                                          : nullptr;
    recordCall(format, ad.zoneId(), "show", refusal ? refusal : "");
    // A busy screen does not use the ad up, so it can be tried again later; a failed show does.
    if (refusal && busy && !ad.used_) return false;
    ad.used_ = true;
    if (refusal) return false;

    const auto shown = format.value_or(SandboxFormat::Interstitial);
    clock_.recordShow({.network = SandboxNetwork::AdColony,
                       .format = format,
                       .id = ad.zoneId(),
                       .name = "show",
                       .detail = std::string(sandboxName(f.show))});
    // The queued events hold this pointer, which keeps the ad alive until onClosed even if the
    // caller lets go of it.
    const AdPtr self = ad.self_.lock();
    const SandboxRecord record{.format = format, .id = ad.zoneId()};
    auto opened = record;
    opened.name = "onOpened";
    answer(0.0, opened, [this, self] { onOpened(self); });
    const auto serial = clock_.present(
        {.network = SandboxNetwork::AdColony, .format = shown, .id = ad.zoneId(), .length = f.length},
        [this, self, record, shown](SandboxShow ending) {
            // A rewarded zone grants its reward for a video watched to the end, just before the ad closes.
            if (ending == SandboxShow::Completed && shown == SandboxFormat::Rewarded) {
                // Queued ahead of onClosed with the same zero delay; moving it below would let the
                // ad close before the reward arrives.
                auto reward = record;
                reward.name = "onRewardGranted";
                answer(0.0, reward,
                       [this, zone = record.id] { onRewardGranted(zone, true, kRewardName, kRewardAmount); });
            }
            auto closed = record;
            closed.name = "onClosed";
            closed.detail = std::string(sandboxName(ending));
            answer(0.0, closed, [this, self] { onClosed(self); });
        });
    // The skip is scheduled by serial, which ties it to this presentation and not to whichever ad
    // is on screen by then.
    if (f.show == SandboxShow::Skipped) {
        clock_.after(this, SandboxFormatProfile::kSkipAfter, [this, serial] { clock_.skipScreenAd(serial); });
    }
    return true;
}

ViewPtr AdColonySdk::requestAdView(const std::string& zoneId, AdSize size, AdPosition position, AdOptions) {
    const auto format = formatOf(zoneId);
    recordCall(SandboxFormat::Banner, zoneId, "requestAdView", std::string(name(position)));
    auto view = std::make_shared<AdView>(zoneId, size, position);
    view->sdk_ = this;
    // Listed before it has loaded, so that the destructor can also detach a pending view;
    // visible() stays false until loaded_ is set.
    views_.push_back(view);
    const SandboxRecord record{.network = SandboxNetwork::AdColony, .format = SandboxFormat::Banner, .id = zoneId};
    const auto fail = [&](std::string detail, double delay) {
        auto failed = record;
        failed.name = "onAdViewFailedToLoad";
        failed.detail = std::move(detail);
        // Goes to the clock directly and not through answer(), which would record the callback
        // even for a view destroyed in the meantime.
        clock_.after(this, delay, [this, view, failed] {
            if (view->destroyed()) return;
            clock_.recordCallback(failed);
            onAdViewFailedToLoad(view);
            // A view that failed never shows; holding it would keep every failed request for good.
            forget(*view);
        });
    };
    const bool inConfiguration = std::ranges::find(configuredZones_, zoneId) != configuredZones_.end();
    if (!configured_) {
        fail("the SDK is not configured", 0.0);
    } else if (!inConfiguration || format != SandboxFormat::Banner) {
        fail("no banner zone \"" + zoneId + "\" was configured", 0.0);
    } else {
        const auto& f = profile_.format(SandboxFormat::Banner);
        const bool filled = clock_.chance(f.fill);
        if (!f.loadDelay || *f.loadDelay > f.timeout) {
            fail(f.timeoutMessage("request"), f.timeout);
        } else if (!filled) {
            fail("no fill", *f.loadDelay);
        } else {
            auto loaded = record;
            loaded.name = "onAdViewLoaded";
            clock_.after(this, *f.loadDelay, [this, view, loaded] {
                if (view->destroyed()) return;
                // Set before the handlers run, so they already see the view as visible and may
                // destroy it.
                view->loaded_ = true;
                clock_.recordShow({.network = SandboxNetwork::AdColony,
                                   .format = SandboxFormat::Banner,
                                   .id = view->zoneId(),
                                   .name = "show",
                                   .detail = std::string(name(view->position()))});
                clock_.recordCallback(loaded);
                onAdViewLoaded(view);
            });
        }
    }
    // The view is returned even when a failure is already queued; the caller learns the outcome
    // from the events.
    return view;
}

void AdColonySdk::destroy(AdView& view) {
    recordCall(SandboxFormat::Banner, view.zoneId(), "destroy");
    view.destroyed_ = true;
    forget(view);
}

void AdColonySdk::forget(AdView& view) {
    // Must precede the erase, which may release the last owner and leave the reference dangling.
    view.sdk_ = nullptr;
    std::erase_if(views_, [&view](const auto& v) { return v.get() == &view; });
}

std::vector<VisibleBanner> AdColonySdk::visibleBanners() const {
    std::vector<VisibleBanner> banners;
    for (const auto& view : views_) {
        // Views still loading are in the list too and are skipped here; the rest keep their
        // request order.
        if (view->visible())
            banners.push_back({.zoneId = view->zoneId(), .position = view->position(), .size = view->size()});
    }
    return banners;
}

}  // namespace vantoro::adcolony
