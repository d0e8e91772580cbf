#include "platform/backends/sandbox_ads/sandbox_audience.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace vantoro {

using namespace audience;

// What every ad object shares: its placement, the load cycle and dispose. Callbacks set on the object live
// as long as it does, so one that is gone when its answer is due misses it.
template <class Ad>
class SandboxAudience::Object : public Ad, public Status {
public:
    [[nodiscard]] bool isAdValid() const override { return loaded && !disposed; }
    // The sandbox delivers the callbacks from its poll, whoever the owner is.
    void registerWith(const std::string& ownerName) override { recordCall("register", ownerName); }
    void loadAd() override;
    void dispose() override;

protected:
    Object(SandboxAudience& sdk, AdFormat format, std::string placementId)
        : sdk_(sdk), format_(format), placementId_(std::move(placementId)) {}

    void recordCall(std::string call, std::string detail = {}) {
        sdk_.recordCall(format_, placementId_, std::move(call), std::move(detail));
    }
    // Runs `run` after `delay`, recorded as `callback`, while this object lives; an answer `forLoad` is
    // dropped once a newer load or a dispose has made it moot.
    void deliver(double delay, std::string callback, std::function<void()> run, bool forLoad, std::string detail = {});
    // At the next poll, calls what the app has set in `handler` by then, if anything; it is one of this
    // object's own callbacks, so it lives as long as the answer can arrive.
    void notify(std::string callback, const std::function<void()>& handler) {
        deliver(
            0.0, std::move(callback),
            [&handler] {
                if (handler) handler();
            },
            false);
    }

    SandboxAudience& sdk_;
    AdFormat format_;
    std::string placementId_;
    std::uint64_t loads_ = 0;  // a newer load or a dispose makes an older load's answer moot
    std::weak_ptr<void> self_;

    friend class SandboxAudience;

private:
    void answerLoad(bool filled, const std::string& error);
};

template <class Ad>
void SandboxAudience::Object<Ad>::deliver(double delay, std::string callback, std::function<void()> run, bool forLoad,
                                          std::string detail) {
    AdRecord record{.format = format_, .id = placementId_, .name = std::move(callback), .detail = std::move(detail)};
    sdk_.later(delay, [this, self = self_, load = loads_, forLoad, record = std::move(record), run = std::move(run)] {
        if (self.expired()) return;
        if (forLoad && (load != loads_ || disposed)) return;
        sdk_.recordCallback(record);
        if (run) run();
    });
}

template <class Ad>
void SandboxAudience::Object<Ad>::loadAd() {
    sdk_.recordConsentedCall(format_, placementId_, "loadAd");
    ++loads_;
    loaded = false;
    const auto answer = [this](bool filled, std::string error) {
        return [this, filled, error = std::move(error)] { answerLoad(filled, error); };
    };
    if (disposed) return;
    if (!sdk_.isInitialized()) {
        const std::string error = "the SDK is not initialised";
        return deliver(0.0, "failed", answer(false, error), true, error);
    }
    const auto outcome = sdk_.decideLoad(format_, "load");
    if (outcome.timeout)
        return deliver(outcome.delay, "failed", answer(false, *outcome.timeout), true, *outcome.timeout);
    if (!outcome.filled) return deliver(outcome.delay, "failed", answer(false, "no fill"), true, "no fill");
    deliver(outcome.delay, "loaded", answer(true, {}), true);
}

template <class Ad>
void SandboxAudience::Object<Ad>::dispose() {
    recordCall("dispose");
    disposed = true;
    loaded = false;
    ++loads_;
}

template <class Ad>
void SandboxAudience::Object<Ad>::answerLoad(bool filled, const std::string& error) {
    loaded = filled;
    if (!filled) {
        if (this->onFailed) this->onFailed(error);
        return;
    }
    if (this->onLoaded) this->onLoaded();
}

class SandboxAudience::View final : public Object<AdView> {
public:
    View(SandboxAudience& sdk, std::string placementId) : Object(sdk, AdFormat::Banner, std::move(placementId)) {}

    bool show(AdPosition position) override {
        if (position == AdPosition::Custom) return show(xOffset_, yOffset_);
        return place(position, 0.0, 0.0);
    }
    bool show(double x, double y) override { return place(AdPosition::Custom, x, y); }

    [[nodiscard]] bool visible() const { return visible_ && isAdValid(); }
    [[nodiscard]] VisibleBanner banner() const {
        return {.placementId = placementId_, .position = position_, .xOffset = xOffset_, .yOffset = yOffset_};
    }

private:
    bool place(AdPosition position, double x, double y);

    bool visible_ = false;
    AdPosition position_ = AdPosition::Bottom;
    double xOffset_ = 0.0;
    double yOffset_ = 0.0;
};

bool SandboxAudience::View::place(AdPosition position, double x, double y) {
    const std::string where = position == AdPosition::Custom ? "CUSTOM " + std::to_string(static_cast<int>(x)) + "," +
                                                                   std::to_string(static_cast<int>(y))
                                                             : std::string(name(position));
    recordCall("show", isAdValid() ? where : "no ad is loaded");
    if (!isAdValid()) return false;
    const bool first = !visible_;
    visible_ = true;
    position_ = position;
    xOffset_ = x;
    yOffset_ = y;
    if (!first) return true;
    sdk_.recordShow(AdFormat::Banner, placementId_, where);
    notify("impression", onImpression);
    return true;
}

// Interstitial and rewarded video: a loaded ad shows once, full screen, then closes and its screen goes away.
template <class Ad>
class SandboxAudience::FullScreen final : public Object<Ad> {
public:
    static constexpr bool kRewarded = std::is_base_of_v<RewardedVideoAd, Ad>;

    FullScreen(SandboxAudience& sdk, std::string placementId)
        : Object<Ad>(sdk, kRewarded ? AdFormat::Rewarded : AdFormat::Interstitial, std::move(placementId)) {}

    [[nodiscard]] bool show() override;

private:
    // The callbacks that end a show that ended so, in their order: a completed video confirms its reward
    // and closes; a skipped one has its screen go away without a close.
    void endShow(SandboxShow ending);
};

template <class Ad>
bool SandboxAudience::FullScreen<Ad>::show() {
    const bool busy = this->sdk_.screenTaken();
    const bool fails = this->sdk_.profile().format(this->format_).show == SandboxShow::Failed;
    const char* refusal = !this->isAdValid() ? "no ad is loaded"
                          : busy             ? "another ad is showing"
                          : fails            ? "the ad failed to show"
                                             : nullptr;
    this->recordCall("show", refusal ? refusal : "");
    if (refusal && busy) return false;
    this->loaded = false;
    if (refusal) return false;
    this->notify("impression", this->onImpression);
    this->sdk_.present(this->format_, this->placementId_, [this, self = this->self_](SandboxShow ending) {
        if (!self.expired()) endShow(ending);
    });
    return true;
}

template <class Ad>
void SandboxAudience::FullScreen<Ad>::endShow(SandboxShow ending) {
    if constexpr (kRewarded) {
        if (ending == SandboxShow::Completed) {
            this->notify("rewardConfirmed", this->onRewardConfirmed);
            this->notify("closed", this->onClosed);
        } else {
            this->notify("rewardNotConfirmed", this->onRewardNotConfirmed);
        }
    } else {
        this->notify("closed", this->onClosed);
    }
    this->notify("screenDestroyed", this->onScreenDestroyed);
}

SandboxAudience::SandboxAudience(const SandboxNetworkProfile& profile, SandboxClock& clock)
    : SandboxNetworkBase(AdNetworkKind::Audience, profile, clock) {}

SandboxAudience::~SandboxAudience() = default;

void SandboxAudience::initialize(std::function<void(bool success, const std::string& message)> done) {
    recordConsentedCall(std::nullopt, "", "initialize");
    const bool fails = !initialized_ && profile().init.fail;
    const double delay = initialized_ ? 0.0 : profile().init.delay;
    const std::string message = fails ? "initialisation failed, as the sandbox profile asks" : "";
    answer(delay, {.name = fails ? "initializationFailed" : "initialized", .detail = message},
           [this, fails, message, done = std::move(done)] {
               if (!fails) initialized_ = true;
               if (done) done(!fails, message);
           });
}

template <class Made>
std::shared_ptr<Made> SandboxAudience::track(std::shared_ptr<Made> ad) {
    ad->self_ = ad;
    ad->recordCall("create");
    return ad;
}

// Every size the network offers is drawn as the one standard banner.
std::shared_ptr<AdView> SandboxAudience::createAdView(const std::string& placementId, AdSize) {
    auto view = track(std::make_shared<View>(*this, placementId));
    std::erase_if(views_, [](const auto& v) { return v.expired(); });
    views_.push_back(view);
    return view;
}

std::shared_ptr<InterstitialAd> SandboxAudience::createInterstitial(const std::string& placementId) {
    return track(std::make_shared<FullScreen<InterstitialAd>>(*this, placementId));
}

std::shared_ptr<RewardedVideoAd> SandboxAudience::createRewardedVideo(const std::string& placementId) {
    return track(std::make_shared<FullScreen<RewardedVideoAd>>(*this, placementId));
}

bool SandboxAudience::disposed(const AdObject& ad) { return dynamic_cast<const Status&>(ad).disposed; }

std::vector<SandboxAudience::VisibleBanner> SandboxAudience::visibleBanners() const {
    std::vector<VisibleBanner> banners;
    for (const auto& weak : views_) {
        const auto view = weak.lock();
        if (view && view->visible()) banners.push_back(view->banner());
    }
    return banners;
}

}  // namespace vantoro
