// The sandbox Velox network: initialisation, loads and shows of full-screen units, and one banner, answering
// later through the shared sandbox clock as its profile says, the way the network's test mode does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/ads/velox_sdk.h"
#include "platform/backends/sandbox_ads/sandbox_network_base.h"

namespace vantoro {

class SandboxVelox final : public velox::VeloxSdk, private SandboxNetworkBase {
public:
    using SandboxNetworkBase::Formats;

    struct VisibleBanner {
        std::string unitId;
        velox::BannerAnchor anchor = velox::BannerAnchor::BottomCenter;
    };

    // The units of the app's account: each serves one format.
    [[nodiscard]] static Formats defaultUnits();

    SandboxVelox(const SandboxNetworkProfile& profile, SandboxClock& clock, Formats units = defaultUnits());

    void initialize(const std::string& gameId, bool testMode,
                    std::weak_ptr<velox::InitializationListener> listener) override;
    void setPrivacyConsent(bool consented) override { takePrivacyConsent(consented); }
    void load(const std::string& unitId, std::weak_ptr<velox::LoadListener> listener) override;
    void show(const std::string& unitId, std::weak_ptr<velox::ShowListener> listener) override;

    void setBannerAnchor(velox::BannerAnchor anchor) override;
    void loadBanner(const std::string& unitId, velox::BannerLoadOptions options) override;
    [[nodiscard]] bool isBannerLoaded() const override { return banner_.has_value(); }
    void showBanner(const std::string& unitId, velox::BannerShowOptions options) override;
    void hideBanner(bool destroy) override;

    [[nodiscard]] bool isInitialized() const { return initialized_; }
    [[nodiscard]] bool testMode() const { return testMode_; }
    [[nodiscard]] std::optional<VisibleBanner> visibleBanner() const;

private:
    struct Banner {
        std::string unitId;
        velox::BannerAnchor anchor = velox::BannerAnchor::BottomCenter;
        bool visible = false;
        velox::BannerShowOptions options;
    };

    // Queues a callback for `listener`; `effect` changes the network's state when the answer is due,
    // whether or not the listener is still there to hear it.
    template <class Listener>
    void answerListener(double delay, std::weak_ptr<Listener> listener, AdRecord callback,
                        std::function<void(Listener&)> deliver, std::function<void()> effect = {});
    void answerBanner(const std::function<void()>& callback, AdRecord record);

    bool initialized_ = false;
    bool testMode_ = false;
    std::set<std::string, std::less<>> loaded_;  // full-screen units with an ad ready to show
    velox::BannerAnchor anchor_ = velox::BannerAnchor::BottomCenter;
    std::optional<Banner> banner_;
    std::uint64_t bannerLoads_ = 0;  // a newer load or a destroy makes an older load's answer moot
};

}  // namespace vantoro
