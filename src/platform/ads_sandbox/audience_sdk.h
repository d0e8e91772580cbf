// The sandbox Audience Network: initialisation, banner views, interstitial and rewarded-video objects whose
// callbacks arrive later through the shared sandbox clock, as the profile says and the network's test mode does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sandbox/sandbox_clock.h"
#include "platform/ads_sandbox/sandbox_profile.h"

namespace vantoro::audience {

enum class AdPosition { Custom, Top, Bottom };
enum class AdSize { BannerHeight50 };

[[nodiscard]] std::string_view name(AdPosition position);

class AudienceSdk;

// What every ad object shares: its placement, the load cycle and dispose. Callbacks set on an object live as
// long as it does; one that is gone when its answer is due misses it.
class AdObject {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    [[nodiscard]] const std::string& placementId() const { return placementId_; }
    [[nodiscard]] bool isAdValid() const { return loaded_ && !disposed_; }
    [[nodiscard]] bool disposed() const { return disposed_; }
    // Ties the object to the scene object its callbacks belong to; the sandbox delivers them from poll().
    void registerWith(const std::string& ownerName) { recordCall("register", ownerName); }
    void loadAd();
    // Drops the loaded ad and any answer still due for a load; a show already running still ends.
    void dispose();

protected:
    AdObject(AudienceSdk& sdk, SandboxFormat format, std::string placementId);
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
    void recordCall(std::string call, std::string detail = {});
    virtual void onLoadAnswer(bool filled, const std::string& error) = 0;

    AudienceSdk& sdk_;
    SandboxFormat format_;
    std::string placementId_;
    bool loaded_ = false;
    bool disposed_ = false;
    std::uint64_t loads_ = 0;  // a newer load or a dispose makes an older load's answer moot
    std::weak_ptr<AdObject> self_;

    friend class AudienceSdk;
};

class AdView final : public AdObject {
public:
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailed;
    std::function<void()> onImpression;
    std::function<void()> onClicked;

    // False when no ad is loaded; the view stays where it was.
    bool show(AdPosition position);
    bool show(double x, double y);  // custom position: the view's top-left corner, in points from the screen's
    [[nodiscard]] bool visible() const { return visible_ && isAdValid(); }
    [[nodiscard]] AdPosition position() const { return position_; }
    [[nodiscard]] double xOffset() const { return xOffset_; }
    [[nodiscard]] double yOffset() const { return yOffset_; }
    [[nodiscard]] AdSize size() const { return size_; }

    AdView(AudienceSdk& sdk, std::string placementId, AdSize size);

private:
    void onLoadAnswer(bool filled, const std::string& error) override;
    bool place(AdPosition position, double x, double y);

    AdSize size_;
    bool visible_ = false;
    AdPosition position_ = AdPosition::Bottom;
    double xOffset_ = 0.0;
    double yOffset_ = 0.0;
};

// Interstitial and rewarded video: a loaded ad shows once, full screen, then closes and its screen goes away.
class FullScreenAd : public AdObject {
public:
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailed;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onClosed;
    std::function<void()> onScreenDestroyed;

    // False, and nothing follows, when no ad is loaded, another ad is on screen (the ad stays loaded) or the
    // show fails (the ad is used up).
    [[nodiscard]] bool show();

protected:
    using AdObject::AdObject;
    // The callbacks that end a show that ended so, in their order.
    virtual void endShow(SandboxShow ending) = 0;

private:
    void onLoadAnswer(bool filled, const std::string& error) override;
};

class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(AudienceSdk& sdk, std::string placementId);

private:
    void endShow(SandboxShow ending) override;
};

// A completed video confirms its reward and closes; a skipped one has its screen go away without a close.
class RewardedVideoAd final : public FullScreenAd {
public:
    std::function<void()> onRewardConfirmed;
    std::function<void()> onRewardNotConfirmed;

    RewardedVideoAd(AudienceSdk& sdk, std::string placementId);

private:
    void endShow(SandboxShow ending) override;
};

struct VisibleBanner {
    std::string placementId;
    AdPosition position = AdPosition::Bottom;
    double xOffset = 0.0;  // custom position only
    double yOffset = 0.0;
};

// Ad objects it creates must not outlive it.
class AudienceSdk {
public:
    AudienceSdk(const SandboxNetworkProfile& profile, SandboxClock& clock);
    ~AudienceSdk();
    AudienceSdk(const AudienceSdk&) = delete;
    AudienceSdk& operator=(const AudienceSdk&) = delete;

    [[nodiscard]] bool isInitialized() const { return initialized_; }
    // `done` hears whether it worked; once the network is initialised, a further call succeeds at once.
    void initialize(std::function<void(bool success, const std::string& message)> done = {});

    [[nodiscard]] std::shared_ptr<AdView> createAdView(const std::string& placementId, AdSize size);
    [[nodiscard]] std::shared_ptr<InterstitialAd> createInterstitial(const std::string& placementId);
    [[nodiscard]] std::shared_ptr<RewardedVideoAd> createRewardedVideo(const std::string& placementId);

    [[nodiscard]] std::vector<VisibleBanner> visibleBanners() const;

private:
    template <class Ad>
    std::shared_ptr<Ad> track(std::shared_ptr<Ad> ad);

    const SandboxNetworkProfile& profile_;
    SandboxClock& clock_;
    bool initialized_ = false;
    std::vector<std::weak_ptr<AdView>> views_;

    friend class AdObject;
    friend class AdView;
    friend class FullScreenAd;
    friend class InterstitialAd;
    friend class RewardedVideoAd;
};

}  // namespace vantoro::audience
