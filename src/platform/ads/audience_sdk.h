// The Audience Network as the app reaches it: initialisation, and banner views, interstitials and rewarded
// videos as ad objects whose callbacks, set on the object, arrive later on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vantoro::audience {

enum class AdPosition { Custom, Top, Bottom };
enum class AdSize { BannerHeight50 };

[[nodiscard]] std::string_view name(AdPosition position);

// What every ad object shares: the load cycle and dispose. Callbacks set on an object live as long as it
// does; one that is gone when its answer is due misses it.
class AdObject {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    [[nodiscard]] virtual bool isAdValid() const = 0;
    // Ties the object to the scene object its callbacks belong to.
    virtual void registerWith(const std::string& ownerName) = 0;
    virtual void loadAd() = 0;
    // Drops the loaded ad and any answer still due for a load; a show already running still ends.
    virtual void dispose() = 0;

protected:
    AdObject() = default;
};

class AdView : public AdObject {
public:
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailed;
    std::function<void()> onImpression;
    std::function<void()> onClicked;

    // False when no ad is loaded; the view stays where it was.
    virtual bool show(AdPosition position) = 0;
    virtual bool show(double x, double y) = 0;  // custom position: the view's top-left corner, in points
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
    [[nodiscard]] virtual bool show() = 0;
};

class InterstitialAd : public FullScreenAd {};

// A completed video confirms its reward and closes; a skipped one has its screen go away without a close.
class RewardedVideoAd : public FullScreenAd {
public:
    std::function<void()> onRewardConfirmed;
    std::function<void()> onRewardNotConfirmed;
};

// Ad objects it creates must not outlive it.
class AudienceSdk {
public:
    virtual ~AudienceSdk() = default;
    AudienceSdk(const AudienceSdk&) = delete;
    AudienceSdk& operator=(const AudienceSdk&) = delete;

    [[nodiscard]] virtual bool isInitialized() const = 0;
    // Whether the player consented to personalised ads (the network's data-processing options); said
    // before set-up and again whenever the player changes the choice.
    virtual void setPrivacyConsent(bool consented) = 0;
    // Once the network is initialised, a further call succeeds at once.
    virtual void initialize() = 0;

    [[nodiscard]] virtual std::shared_ptr<AdView> createAdView(const std::string& placementId, AdSize size) = 0;
    [[nodiscard]] virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& placementId) = 0;
    [[nodiscard]] virtual std::shared_ptr<RewardedVideoAd> createRewardedVideo(const std::string& placementId) = 0;

protected:
    AudienceSdk() = default;
};

}  // namespace vantoro::audience
