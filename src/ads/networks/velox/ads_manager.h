// The Velox ad network for the ad engine: picks the game id and unit ids for the running platform,
// initialises the network, owns the one banner and the two full-screen listeners.
#pragma once

#include <memory>
#include <string>

#include "ads/networks/velox/banner_pos.h"
#include "ads/networks/velox/intersitial_velox.h"
#include "ads/networks/velox/reward_velox.h"
#include "platform/ads/velox_sdk.h"
#include "platform/engine/component.h"

namespace vantoro::VeloxAds {

class AdsManager : public ComponentBase<AdsManager> {
public:
    // The scene's values: the app's game ids with the network.
    AdsManager(std::string androidGameId, std::string iOsGameId)
        : _androidGameId(std::move(androidGameId)), _iOsGameId(std::move(iOsGameId)) {}

    static bool isInitializeAds;
    static AdsManager* instance;

    void InitializeAds();
    void LoadInterstitial() { intersitialVelox->LoadInterstitial(); }
    void ShowInterstitial() { intersitialVelox->ShowInterstitial(); }
    void LoadRewarded() { rewardVelox->LoadRewarded(); }
    void ShowRewarded() { rewardVelox->ShowRewarded(); }
    void ShowBanner(BannerPos bannerPos);
    void HideBanner();
    void LoadBanner();
    void Debug_Log(const std::string& msg) const;

    [[nodiscard]] BannerPos bannerPosition() const { return banner_pos; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    // Hears the network's initialisation answer for as long as this manager lives.
    class InitListener final : public velox::InitializationListener {
    public:
        explicit InitListener(AdsManager& owner) : owner_(owner) {}
        void onInitializationComplete() override;
        void onInitializationFailed(velox::InitializationError error, const std::string& message) override;

    private:
        AdsManager& owner_;
    };

    void SetBannerPosition(BannerPos bannerPos);
    void OnBannerLoaded() const;
    void OnBannerError(const std::string& message) const;
    void OnBannerShown() const {}
    void OnBannerHidden() const {}
    void OnBannerClicked() const {}
    [[nodiscard]] bool onIos();
    [[nodiscard]] velox::VeloxSdk& sdk();

    std::string _androidGameId;
    std::string _iOsGameId;
    bool _testMode = true;
    std::string _gameId;
    std::string _androidBannerUnitId = "Banner_Android";
    std::string _iOsBannerUnitId = "Banner_iOS";
    std::string _androidInterUnitId = "Interstitial_Android";
    std::string _iOsInterUnitId = "Interstitial_iOS";
    std::string _androidRewardUnitId = "Rewarded_Android";
    std::string _iOsRewardUnitId = "Rewarded_iOS";
    velox::BannerAnchor _bannerPosition = velox::BannerAnchor::BottomCenter;
    BannerPos banner_pos = BannerPos::Bottom_Center;
    std::string _rewardedId;
    std::string _interstitialId;
    std::string _bannerId;
    std::shared_ptr<IntersitialVelox> intersitialVelox;
    std::shared_ptr<RewardVelox> rewardVelox;
    std::shared_ptr<InitListener> initListener_;
    // Banner answers still due when this manager goes find it gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace vantoro::VeloxAds
