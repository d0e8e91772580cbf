// The sandbox AdColony network: configuration with zones, full-screen requests per zone and ad views, with
// its callbacks as events any number of handlers subscribe to, answered later through the shared sandbox clock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/adcolony_sdk.h"
#include "platform/backends/sandbox_ads/sandbox_network_base.h"

namespace vantoro {

class SandboxAdColony final : public adcolony::AdColonySdk, private SandboxNetworkBase {
public:
    using SandboxNetworkBase::Formats;

    // A received full-screen ad. It must not outlive the network that made it.
    class Ad final : public adcolony::InterstitialAd {
    public:
        Ad(SandboxAdColony& sdk, std::string zoneId) : sdk_(sdk), zoneId_(std::move(zoneId)) {}
        [[nodiscard]] const std::string& zoneId() const override { return zoneId_; }
        [[nodiscard]] bool expired() const { return used_; }
        bool show() override;

    private:
        SandboxAdColony& sdk_;
        std::string zoneId_;
        bool used_ = false;
        std::weak_ptr<Ad> self_;
        friend class SandboxAdColony;
    };

    // A banner view; once the network is gone it can still be destroyed, and reaches nothing.
    class View final : public adcolony::AdView {
    public:
        View(std::string zoneId, adcolony::AdSize size, adcolony::AdPosition position)
            : zoneId_(std::move(zoneId)), size_(size), position_(position) {}
        [[nodiscard]] const std::string& zoneId() const { return zoneId_; }
        [[nodiscard]] adcolony::AdSize size() const { return size_; }
        [[nodiscard]] adcolony::AdPosition position() const { return position_; }
        [[nodiscard]] bool visible() const { return loaded_ && !destroyed_; }
        [[nodiscard]] bool destroyed() const { return destroyed_; }
        void destroy() override;

    private:
        std::string zoneId_;
        adcolony::AdSize size_;
        adcolony::AdPosition position_;
        bool loaded_ = false;
        bool destroyed_ = false;
        SandboxAdColony* sdk_ = nullptr;
        friend class SandboxAdColony;
    };

    struct VisibleBanner {
        std::string zoneId;
        adcolony::AdPosition position = adcolony::AdPosition::Bottom;
        adcolony::AdSize size;
    };

    SandboxAdColony(const SandboxNetworkProfile& profile, SandboxClock& clock, Formats zones);
    ~SandboxAdColony() override;

    void setPrivacyConsent(bool consented) override { takePrivacyConsent(consented); }
    void configure(const std::string& appId, const adcolony::AppOptions& options,
                   const std::vector<std::string>& zoneIds) override;
    void requestInterstitial(const std::string& zoneId,
                             std::optional<adcolony::AdOptions> options = std::nullopt) override;
    adcolony::ViewPtr requestAdView(const std::string& zoneId, adcolony::AdSize size, adcolony::AdPosition position,
                                    adcolony::AdOptions options = {}) override;

    // The sandbox's own side of an ad or a view this network made.
    [[nodiscard]] static const Ad& made(const adcolony::InterstitialAd& ad) { return dynamic_cast<const Ad&>(ad); }
    [[nodiscard]] static const View& made(const adcolony::AdView& view) { return dynamic_cast<const View&>(view); }

    [[nodiscard]] bool isConfigured() const { return configured_; }
    [[nodiscard]] const std::optional<adcolony::AppOptions>& appOptions() const { return appOptions_; }
    [[nodiscard]] std::vector<VisibleBanner> visibleBanners() const;

private:
    [[nodiscard]] bool inConfiguration(const std::string& zoneId) const;
    bool show(Ad& ad);
    void destroy(View& view);
    // Lets go of the view: it stays the holder's, and no longer reaches this SDK.
    void forget(View& view);

    std::vector<std::string> configuredZones_;
    bool configured_ = false;
    std::optional<adcolony::AppOptions> appOptions_;
    std::vector<std::shared_ptr<View>> views_;  // every view requested that has neither failed nor been destroyed
};

}  // namespace vantoro
