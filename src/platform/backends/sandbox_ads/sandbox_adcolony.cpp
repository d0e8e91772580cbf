/*
 * Answers the AdColony calls from a test profile. Each request is recorded and its outcome decided
 * at once, while the callback waits for the profile's delay. `configure` comes first: until its
 * answer has run, every ad request fails as not configured. A loaded full-screen ad comes back
 * through `show`, which reports its opening, reward and close. Ad views are shared between the
 * caller and `views_`, and leave that list when they fail or are destroyed.
 */
#include "platform/backends/sandbox_ads/sandbox_adcolony.h"

#include <algorithm>
#include <utility>

namespace vantoro {

using namespace adcolony;

namespace {

constexpr const char* kRewardName = "coins";
constexpr int kRewardAmount = 1;

// Joins with commas: "a" and "b" give "a,b", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

}  // namespace

bool SandboxAdColony::Ad::show() { return sdk_.show(*this); }

// A linked view goes through the network, which records the call and drops its entry. Once the
// link is cleared, by a failed load, an earlier destroy or the network's end, only the flag is
// set.
void SandboxAdColony::View::destroy() {
    if (sdk_) return sdk_->destroy(*this);
    destroyed_ = true;
}

SandboxAdColony::SandboxAdColony(const SandboxNetworkProfile& profile, SandboxClock& clock, Formats zones)
    : SandboxNetworkBase(AdNetworkKind::AdColony, profile, clock, std::move(zones)) {}

SandboxAdColony::~SandboxAdColony() {
    // Callers may hold views longer than the network lives, so each link is cut here and a later
    // `destroy` does not reach a dead object.
    for (const auto& view : views_) view->sdk_ = nullptr;
}

// Checks only that the id was passed to `configure`. An id with no known format passes too, so
// callers also test the format.
bool SandboxAdColony::inConfiguration(const std::string& zoneId) const {
    return std::find(configuredZones_.begin(), configuredZones_.end(), zoneId) != configuredZones_.end();
}

void SandboxAdColony::configure(const std::string& appId, const AppOptions& options,
                                const std::vector<std::string>& zoneIds) {
    recordConsentedCall(std::nullopt, appId, "configure", joined(zoneIds));
    appOptions_ = options;
    // A failed start reports an empty zone list and leaves `configured_` as it was.
    if (profile().init.fail) {
        answer(profile().init.delay,
               {.id = appId, .name = "onConfigurationCompleted", .detail = "initialisation failed: no zones"},
               [this] { onConfigurationCompleted({}); });
        return;
    }
    std::vector<Zone> zones;
    for (const auto& id : zoneIds) {
        const auto format = formatOf(id);
        // An unknown id has no format, so it is reported as neither valid nor rewarded.
        zones.push_back({.id = id, .valid = format.has_value(), .rewarded = format == AdFormat::Rewarded});
    }
    answer(profile().init.delay, {.id = appId, .name = "onConfigurationCompleted", .detail = joined(zoneIds)},
           [this, zoneIds, zones = std::move(zones)] {
               // Set before the callback, so a handler may request ads straight away.
               configured_ = true;
               configuredZones_ = zoneIds;
               onConfigurationCompleted(zones);
           });
}

void SandboxAdColony::requestInterstitial(const std::string& zoneId, std::optional<AdOptions> options) {
    const auto format = formatOf(zoneId);
    recordConsentedCall(format, zoneId, "requestInterstitial", options ? "ad options" : "");
    // The inner callback copies the zone id because it can run after this call has returned.
    const auto fail = [&](std::string detail, double delay) {
        answer(delay,
               {.format = format,
                .id = zoneId,
                .name = "onRequestInterstitialFailedWithZone",
                .detail = std::move(detail)},
               [this, zoneId] { onRequestInterstitialFailedWithZone(zoneId); });
    };
    if (!configured_) return fail("the SDK is not configured", 0.0);
    if (!inConfiguration(zoneId) || !format || *format == AdFormat::Banner) {
        return fail("no full-screen zone \"" + zoneId + "\" was configured", 0.0);
    }
    const auto outcome = decideLoad(*format, "request");
    // The timeout is tested before the fill, so its own text becomes the failure's detail.
    if (outcome.timeout) return fail(*outcome.timeout, outcome.delay);
    if (!outcome.filled) return fail("no fill", outcome.delay);
    answer(outcome.delay, {.format = format, .id = zoneId, .name = "onRequestInterstitial"}, [this, zoneId] {
        auto ad = std::make_shared<Ad>(*this, zoneId);
        // A weak link to itself lets `show` recover a shared pointer without the ad keeping itself
        // alive.
        ad->self_ = ad;
        onRequestInterstitial(ad);
    });
}

bool SandboxAdColony::show(Ad& ad) {
    const auto format = formatOf(ad.zoneId()).value_or(AdFormat::Interstitial);
    const auto& f = profile().format(format);
    const bool busy = screenTaken();
    // The first reason that applies wins: a used ad is refused as used even while another is
    // showing.
    const char* refusal = ad.used_                        ? "the ad was shown before"
                          : busy                          ? "another ad is showing"
                          : f.show == SandboxShow::Failed ? "the ad failed to show"
                                                          : nullptr;
    recordCall(format, ad.zoneId(), "show", refusal ? refusal : "");
    // An ad refused only because the screen was taken stays unused and can be shown later. One
    // that fails to show is used up, and its next try is refused as shown before.
    if (refusal && busy && !ad.used_) return false;
    ad.used_ = true;
    if (refusal) return false;

    // The callbacks hold this pointer, so the ad lives until its close is reported even if the
    // caller lets go of it.
    const AdPtr self = ad.self_.lock();
    const AdRecord record{.format = format, .id = ad.zoneId()};
    auto opened = record;
    opened.name = "onOpened";
    answer(0.0, opened, [this, self] { onOpened(self); });
    present(format, ad.zoneId(), [this, self, record, format](SandboxShow ending) {
        // A rewarded zone grants its reward for a video watched to the end, just before the ad closes.
        if (ending == SandboxShow::Completed && format == AdFormat::Rewarded) {
            auto reward = record;
            reward.name = "onRewardGranted";
            answer(0.0, reward, [this, zone = record.id] { onRewardGranted(zone, true, kRewardName, kRewardAmount); });
        }
        auto closed = record;
        closed.name = "onClosed";
        closed.detail = std::string(sandboxName(ending));
        answer(0.0, closed, [this, self] { onClosed(self); });
    });
    return true;
}

ViewPtr SandboxAdColony::requestAdView(const std::string& zoneId, AdSize size, AdPosition position, AdOptions) {
    const auto format = formatOf(zoneId);
    recordConsentedCall(AdFormat::Banner, zoneId, "requestAdView", std::string(name(position)));
    auto view = std::make_shared<View>(zoneId, size, position);
    view->sdk_ = this;
    views_.push_back(view);
    const AdRecord record{.format = AdFormat::Banner, .id = zoneId};
    const auto fail = [&](std::string detail, double delay) {
        auto failed = record;
        failed.name = "onAdViewFailedToLoad";
        failed.detail = std::move(detail);
        // The callback is recorded only after the destroyed check, so a view destroyed while
        // loading leaves neither a record nor a call.
        later(delay, [this, view, failed] {
            if (view->destroyed()) return;
            recordCallback(failed);
            onAdViewFailedToLoad(view);
            // A view that failed never shows; holding it would keep every failed request for good.
            forget(*view);
        });
    };
    // A load outcome is drawn from the profile only for a configured banner zone; the earlier
    // branches fail with no delay.
    if (!configured_) {
        fail("the SDK is not configured", 0.0);
    } else if (!inConfiguration(zoneId) || format != AdFormat::Banner) {
        fail("no banner zone \"" + zoneId + "\" was configured", 0.0);
    } else if (const auto outcome = decideLoad(AdFormat::Banner, "request"); outcome.timeout) {
        fail(*outcome.timeout, outcome.delay);
    } else if (!outcome.filled) {
        fail("no fill", outcome.delay);
    } else {
        auto loaded = record;
        loaded.name = "onAdViewLoaded";
        later(outcome.delay, [this, view, loaded] {
            if (view->destroyed()) return;
            // Marked before the handler runs, so the handler sees the view as loaded.
            view->loaded_ = true;
            recordShow(AdFormat::Banner, view->zoneId(), std::string(name(view->position())));
            recordCallback(loaded);
            onAdViewLoaded(view);
        });
    }
    return view;
}

void SandboxAdColony::destroy(View& view) {
    recordCall(AdFormat::Banner, view.zoneId(), "destroy");
    // Pending load callbacks hold the view and test this flag, so it must be set even though the
    // view leaves the list.
    view.destroyed_ = true;
    forget(view);
}

void SandboxAdColony::forget(View& view) {
    // The link is cleared before the erase, which may release the last reference to the view.
    // Forgetting a view twice is harmless, as the second pass finds no entry.
    view.sdk_ = nullptr;
    std::erase_if(views_, [&view](const auto& v) { return v.get() == &view; });
}

// Returns copies in the order the views were requested, so later changes to the views do not alter
// the result.
std::vector<SandboxAdColony::VisibleBanner> SandboxAdColony::visibleBanners() const {
    std::vector<VisibleBanner> banners;
    for (const auto& view : views_) {
        if (view->visible())
            banners.push_back({.zoneId = view->zoneId(), .position = view->position(), .size = view->size()});
    }
    return banners;
}

}  // namespace vantoro
