// The sandbox Audience Network: initialisation, banner views, interstitial and rewarded-video objects whose
// callbacks arrive later through the shared sandbox clock, as the profile says and the network's test mode does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/audience_sdk.h"
#include "platform/backends/sandbox_ads/sandbox_network_base.h"

namespace vantoro {

// Ad objects it creates must not outlive it.
class SandboxAudience final : public audience::AudienceSdk, private SandboxNetworkBase {
public:
    struct VisibleBanner {
        std::string placementId;
        audience::AdPosition position = audience::AdPosition::Bottom;
        double xOffset = 0.0;  // custom position only
        double yOffset = 0.0;
    };

    SandboxAudience(const SandboxNetworkProfile& profile, SandboxClock& clock);
    ~SandboxAudience() override;

    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    void initialize() override { initialize({}); }
    void setPrivacyConsent(bool consented) override { takePrivacyConsent(consented); }
    // `done` hears whether it worked.
    void initialize(std::function<void(bool success, const std::string& message)> done);

    [[nodiscard]] std::shared_ptr<audience::AdView> createAdView(const std::string& placementId,
                                                                 audience::AdSize size) override;
    [[nodiscard]] std::shared_ptr<audience::InterstitialAd> createInterstitial(const std::string& placementId) override;
    [[nodiscard]] std::shared_ptr<audience::RewardedVideoAd> createRewardedVideo(
        const std::string& placementId) override;

    [[nodiscard]] std::vector<VisibleBanner> visibleBanners() const;
    // Whether `ad`, one this network made, has been disposed.
    [[nodiscard]] static bool disposed(const audience::AdObject& ad);

private:
    // What the sandbox knows of each ad object it made, whatever its kind.
    struct Status {
        bool loaded = false;
        bool disposed = false;
    };
    // The ad objects, over the interface `Ad` each implements.
    template <class Ad>
    class Object;
    class View;
    template <class Ad>
    class FullScreen;

    template <class Made>
    std::shared_ptr<Made> track(std::shared_ptr<Made> ad);

    bool initialized_ = false;
    std::vector<std::weak_ptr<View>> views_;
};

}  // namespace vantoro
