/*
 * Answers an ad network's client calls with the outcomes a sandbox profile prescribes. Each call
 * on an ad object is recorded on the clock at once, while its callback is queued there and runs
 * later, provided the object still exists. A full-screen show also hands the clock an ending
 * handler, which queues the closing callbacks. The order matters: initialisation must have been
 * answered before a load can fill, and a full-screen ad needs a fresh load after each show.
 */
#include "platform/ads_sandbox/audience_sdk.h"

#include <array>
#include <utility>

namespace vantoro::audience {

// The array follows the declaration order of AdPosition, because the enum value is the index:
// Bottom is 2 and gives "BOTTOM". A new position needs its entry at the same place here.
std::string_view name(AdPosition position) {
    constexpr std::array<std::string_view, 3> names{"CUSTOM", "TOP", "BOTTOM"};
    return names[static_cast<std::size_t>(position)];
}

AdObject::AdObject(AudienceSdk& sdk, SandboxFormat format, std::string placementId)
    : sdk_(sdk), format_(format), placementId_(std::move(placementId)) {}

void AdObject::recordCall(std::string call, std::string detail) {
    sdk_.clock_.recordCall({.network = SandboxNetwork::Audience,
                            .format = format_,
                            .id = placementId_,
                            .name = std::move(call),
                            .detail = std::move(detail)});
}

// Queues a callback under the SDK's address, the key its destructor cancels by. The load number is
// copied now and compared when the callback is due. With forLoad false, as notify passes it, a
// later load or dispose does not stop the callback.
void AdObject::deliver(double delay, std::string callback, std::function<void()> run, bool forLoad,
                       std::string detail) {
    SandboxRecord record{.network = SandboxNetwork::Audience,
                         .format = format_,
                         .id = placementId_,
                         .name = std::move(callback),
                         .detail = std::move(detail)};
    sdk_.clock_.after(&sdk_, delay,
                      [this, self = self_, load = loads_, forLoad, record = std::move(record), run = std::move(run)] {
                          // This must come first: the lambda holds a plain `this`, so loads_ and
                          // disposed_ can be read only once the object is known to exist.
                          if (self.expired()) return;
                          // If loadAd runs twice before an answer, the first answer carries 1
                          // while loads_ is 2, so it is dropped without being recorded and the
                          // second one reports.
                          if (forLoad && (load != loads_ || disposed_)) return;
                          sdk_.clock_.recordCallback(record);
                          if (run) run();
                      });
}

void AdObject::loadAd() {
    recordCall("loadAd");
    // Counted before any deliver below, so the answer captures this load's own number. Clearing
    // loaded_ also means a reload gives up the ad held until now.
    ++loads_;
    loaded_ = false;
    const auto answer = [this](bool filled, std::string error) {
        return [this, filled, error = std::move(error)] { onLoadAnswer(filled, error); };
    };
    // A disposed object still has its call recorded but gets no answer, not even a failure.
    if (disposed_) return;
    if (!sdk_.isInitialized()) {
        const std::string error = "the SDK is not initialised";
        return deliver(0.0, "failed", answer(false, error), true, error);
    }
    const auto& f = sdk_.profile_.format(format_);
    // Drawn before the timeout test, so a load that times out has made its draw as well.
    const bool filled = sdk_.clock_.chance(f.fill);
    // An empty delay stands for an answer that never comes. A delay equal to the timeout still
    // counts as in time: 10 against 10 goes on, 11 against 10 fails after 10.
    if (!f.loadDelay || *f.loadDelay > f.timeout) {
        const std::string error = f.timeoutMessage("load");
        return deliver(f.timeout, "failed", answer(false, error), true, error);
    }
    if (!filled) return deliver(*f.loadDelay, "failed", answer(false, "no fill"), true, "no fill");
    deliver(*f.loadDelay, "loaded", answer(true, {}), true);
}

// Nothing here sets disposed_ back, so the object cannot hold a valid ad again. Callbacks queued
// through notify still arrive.
void AdObject::dispose() {
    recordCall("dispose");
    disposed_ = true;
    loaded_ = false;
    ++loads_;
}

AdView::AdView(AudienceSdk& sdk, std::string placementId, AdSize size)
    : AdObject(sdk, SandboxFormat::Banner, std::move(placementId)), size_(size) {}

// loaded_ is set before the callback so that onLoaded can call show() directly. visible_ is left
// alone: a banner placed earlier drops out of visibleBanners() during a reload and returns when
// the reload fills.
void AdView::onLoadAnswer(bool filled, const std::string& error) {
    loaded_ = filled;
    if (!filled) {
        if (onFailed) onFailed(error);
        return;
    }
    if (onLoaded) onLoaded();
}

bool AdView::show(AdPosition position) {
    // Custom reuses the stored offsets. After show(40, 60) it means 40,60 again, but after
    // show(Top), which stores zeros, it means 0,0.
    if (position == AdPosition::Custom) return show(xOffset_, yOffset_);
    return place(position, 0.0, 0.0);
}

bool AdView::show(double x, double y) { return place(AdPosition::Custom, x, y); }

bool AdView::place(AdPosition position, double x, double y) {
    // The recorded text drops fractions, so 12.7 reads "12"; the stored offsets keep them.
    const std::string where = position == AdPosition::Custom ? "CUSTOM " + std::to_string(static_cast<int>(x)) + "," +
                                                                   std::to_string(static_cast<int>(y))
                                                             : std::string(name(position));
    recordCall("show", isAdValid() ? where : "no ad is loaded");
    if (!isAdValid()) return false;
    // Only the first successful placement records a show and queues an impression. Later ones just
    // move the view, since visible_ is not cleared again.
    const bool first = !visible_;
    visible_ = true;
    position_ = position;
    xOffset_ = x;
    yOffset_ = y;
    if (!first) return true;
    sdk_.clock_.recordShow({.network = SandboxNetwork::Audience,
                            .format = SandboxFormat::Banner,
                            .id = placementId_,
                            .name = "show",
                            .detail = where});
    notify("impression", onImpression);
    return true;
}

void FullScreenAd::onLoadAnswer(bool filled, const std::string& error) {
    loaded_ = filled;
    if (!filled) {
        if (onFailed) onFailed(error);
        return;
    }
    if (onLoaded) onLoaded();
}

bool FullScreenAd::show() {
    const auto& f = sdk_.profile_.format(format_);
    const bool busy = sdk_.clock_.screenAd().has_value();
    // The first reason that applies is the one recorded: a missing ad is reported even when
    // another ad is on screen.
    const char* refusal = !isAdValid()                    ? "no ad is loaded"
                          : busy                          ? "another ad is showing"
                          : f.show == SandboxShow::Failed ? "the ad failed to show"
                                                          : nullptr;
    recordCall("show", refusal ? refusal : "");
    // Returning before loaded_ is cleared lets an ad refused because the screen is taken be shown
    // later without a new load. A show that fails by profile goes on and uses the ad up.
    if (refusal && busy) return false;
    loaded_ = false;
    if (refusal) return false;
    sdk_.clock_.recordShow({.network = SandboxNetwork::Audience,
                            .format = format_,
                            .id = placementId_,
                            .name = "show",
                            .detail = std::string(sandboxName(f.show))});
    notify("impression", onImpression);
    const auto serial = sdk_.clock_.present(
        {.network = SandboxNetwork::Audience, .format = format_, .id = placementId_, .length = f.length},
        [this, self = self_](SandboxShow ending) {
            // The clock may outlast the ad object during a show; in that case the ending is passed
            // to nobody.
            if (!self.expired()) endShow(ending);
        });
    if (f.show == SandboxShow::Skipped) {
        // Captures the clock and the serial instead of `this`, so the skip does not depend on the
        // ad object still existing, and it names this show even if a different ad is up by then.
        sdk_.clock_.after(&sdk_, SandboxFormatProfile::kSkipAfter,
                          [clock = &sdk_.clock_, serial] { clock->skipScreenAd(serial); });
    }
    return true;
}

InterstitialAd::InterstitialAd(AudienceSdk& sdk, std::string placementId)
    : FullScreenAd(sdk, SandboxFormat::Interstitial, std::move(placementId)) {}

// The ending is ignored, so a skipped interstitial reports the same two callbacks as a completed
// one.
void InterstitialAd::endShow(SandboxShow) {
    notify("closed", onClosed);
    notify("screenDestroyed", onScreenDestroyed);
}

RewardedVideoAd::RewardedVideoAd(AudienceSdk& sdk, std::string placementId)
    : FullScreenAd(sdk, SandboxFormat::Rewarded, std::move(placementId)) {}

// Any ending but Completed counts as unrewarded. Code that resumes the app should wait for
// onScreenDestroyed, which is queued on both paths, as onClosed is not.
void RewardedVideoAd::endShow(SandboxShow ending) {
    if (ending == SandboxShow::Completed) {
        notify("rewardConfirmed", onRewardConfirmed);
        notify("closed", onClosed);
    } else {
        notify("rewardNotConfirmed", onRewardNotConfirmed);
    }
    notify("screenDestroyed", onScreenDestroyed);
}

AudienceSdk::AudienceSdk(const SandboxNetworkProfile& profile, SandboxClock& clock)
    : profile_(profile), clock_(clock) {}

// Queued steps refer to this SDK and its clock, so they are cancelled by the key they were queued
// under.
AudienceSdk::~AudienceSdk() { clock_.cancel(this); }

// The outcome and delay are fixed when the call is made. initialized_ changes only when the delay
// has passed, so a loadAd right after this call still fails as uninitialised. After a failure the
// flag stays false, and another call consults the profile again.
void AudienceSdk::initialize(std::function<void(bool success, const std::string& message)> done) {
    clock_.recordCall({.network = SandboxNetwork::Audience, .name = "initialize"});
    const bool fails = !initialized_ && profile_.init.fail;
    const double delay = initialized_ ? 0.0 : profile_.init.delay;
    const std::string message = fails ? "initialisation failed, as the sandbox profile asks" : "";
    clock_.after(this, delay, [this, fails, message, done = std::move(done)] {
        // Set before `done` runs, so the callback can start loading at once.
        if (!fails) initialized_ = true;
        clock_.recordCallback({.network = SandboxNetwork::Audience,
                               .name = fails ? "initializationFailed" : "initialized",
                               .detail = message});
        if (done) done(!fails, message);
    });
}

// Fills self_, which the constructor cannot do because no shared_ptr owns the object yet. Without
// it deliver would take the object for expired and drop its callbacks. The pointer is weak, so the
// object does not keep itself alive.
template <class Ad>
std::shared_ptr<Ad> AudienceSdk::track(std::shared_ptr<Ad> ad) {
    ad->self_ = ad;
    ad->recordCall("create");
    return ad;
}

std::shared_ptr<AdView> AudienceSdk::createAdView(const std::string& placementId, AdSize size) {
    auto view = track(std::make_shared<AdView>(*this, placementId, size));
    // Views released by the app are cleared out at each creation, so the list does not grow with
    // every banner ever made.
    std::erase_if(views_, [](const auto& v) { return v.expired(); });
    views_.push_back(view);
    return view;
}

std::shared_ptr<InterstitialAd> AudienceSdk::createInterstitial(const std::string& placementId) {
    return track(std::make_shared<InterstitialAd>(*this, placementId));
}

std::shared_ptr<RewardedVideoAd> AudienceSdk::createRewardedVideo(const std::string& placementId) {
    return track(std::make_shared<RewardedVideoAd>(*this, placementId));
}

// Lists banners in creation order. The lock keeps each view alive while its fields are copied.
std::vector<VisibleBanner> AudienceSdk::visibleBanners() const {
    std::vector<VisibleBanner> banners;
    for (const auto& weak : views_) {
        const auto view = weak.lock();
        if (!view || !view->visible()) continue;
        banners.push_back({.placementId = view->placementId(),
                           .position = view->position(),
                           .xOffset = view->xOffset(),
                           .yOffset = view->yOffset()});
    }
    return banners;
}

}  // namespace vantoro::audience
