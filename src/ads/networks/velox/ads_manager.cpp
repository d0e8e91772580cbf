/*
 * Connects the app to the Velox network, from choosing ids to answering banner callbacks. onCreate
 * has to run first, because it picks the unit ids and builds the listeners that the load and show
 * calls use. InitializeAds then hands the game id to the network, and the completion callback
 * raises the static isInitializeAds. ShowBanner depends on that flag: until it is up, a call only
 * starts initialisation. Banner failures leave through AdEngine, while the other banner callbacks
 * change nothing here.
 */
#include "ads/networks/velox/ads_manager.h"

#include "ads/core/ad_engine.h"
#include "platform/ads/ad_networks.h"
#include "platform/device/device_info.h"
#include "platform/engine/engine.h"

namespace vantoro::VeloxAds {

// Shared by all managers and not reset in onDestroy, so a manager created after a successful start
// skips initialisation.
bool AdsManager::isInitializeAds = false;
AdsManager* AdsManager::instance = nullptr;

void AdsManager::Debug_Log(const std::string&) const {}

// Only the start of the text is compared, so a version after it does not matter: "iOS 17" matches.
// Any other system gets the Android ids.
bool AdsManager::onIos() { return engine().device().operatingSystem().starts_with("iOS"); }

velox::VeloxSdk& AdsManager::sdk() { return engine().ads().velox(); }

void AdsManager::onCreate() {
    // The first manager keeps the slot; a later one still sets itself up but does not replace it.
    if (!instance) instance = this;
    const bool ios = onIos();
    _bannerId = ios ? _iOsBannerUnitId : _androidBannerUnitId;
    _interstitialId = ios ? _iOsInterUnitId : _androidInterUnitId;
    _rewardedId = ios ? _iOsRewardUnitId : _androidRewardUnitId;
    intersitialVelox = std::make_shared<IntersitialVelox>(sdk());
    rewardVelox = std::make_shared<RewardVelox>(sdk());
    // Each listener needs both ids, because it sorts callbacks by comparing unit ids. This must
    // follow the choice of ids above, as the strings are copied.
    for (VeloxListener* listener :
         {static_cast<VeloxListener*>(intersitialVelox.get()), static_cast<VeloxListener*>(rewardVelox.get())}) {
        listener->_interstitialId = _interstitialId;
        listener->_rewardedId = _rewardedId;
    }
    // The network's hold is weak, so this member is what keeps the listener alive. The listener in
    // turn refers back to this manager.
    initListener_ = std::make_shared<InitListener>(*this);
}

// The network holds its listeners weakly, so answers still due for this manager fall on the floor.
void AdsManager::onDestroy() {
    // The check keeps a second manager's end from clearing the pointer to the first.
    if (instance == this) instance = nullptr;
}

void AdsManager::InitializeAds() {
    if (isInitializeAds) return;
    _gameId = onIos() ? _iOsGameId : _androidGameId;
    Debug_Log("InitializeAds :" + _gameId);
    sdk().initialize(_gameId, _testMode, initListener_);
}

void AdsManager::InitListener::onInitializationComplete() {
    owner_.Debug_Log("Velox Ads initialization complete.");
    isInitializeAds = true;
}

void AdsManager::InitListener::onInitializationFailed(velox::InitializationError error, const std::string& message) {
    // isInitializeAds stays false, so the next InitializeAds or ShowBanner call tries again.
    owner_.Debug_Log("Velox Ads Initialization Failed: " + std::string(velox::name(error)) + " - " + message);
}

void AdsManager::ShowBanner(BannerPos bannerPos) {
    Debug_Log("LoadBanner isLoaded " + std::string(sdk().isBannerLoaded() ? "True" : "False"));
    // The request is not queued and banner_pos is left as it was, so the caller has to ask again
    // once initialisation has completed.
    if (!isInitializeAds) {
        InitializeAds();
        return;
    }
    // The callbacks hold a plain pointer to this manager. The token dies with the manager, so an
    // expired token stops a late callback before it touches that pointer.
    const std::weak_ptr<char> alive = alive_;
    velox::BannerShowOptions options{.shown =
                                         [this, alive] {
                                             if (!alive.expired()) OnBannerShown();
                                         },
                                     .hidden =
                                         [this, alive] {
                                             if (!alive.expired()) OnBannerHidden();
                                         },
                                     .clicked =
                                         [this, alive] {
                                             if (!alive.expired()) OnBannerClicked();
                                         }};
    Debug_Log("ShowBanner " + _bannerId);
    // banner_pos starts as Bottom_Center, so a first request for the bottom takes this branch,
    // while one for the top moves on to the change of position below.
    if (banner_pos == bannerPos) {
        if (sdk().isBannerLoaded()) {
            sdk().showBanner(_bannerId, std::move(options));
        } else {
            LoadBanner();
        }
        return;
    }
    // Stored before LoadBanner runs, since LoadBanner takes the anchor from banner_pos and not
    // from an argument.
    banner_pos = bannerPos;
    if (sdk().isBannerLoaded()) sdk().hideBanner(true);
    LoadBanner();
}

void AdsManager::LoadBanner() {
    const std::weak_ptr<char> alive = alive_;
    velox::BannerLoadOptions options{.loaded =
                                         [this, alive] {
                                             if (!alive.expired()) OnBannerLoaded();
                                         },
                                     .error =
                                         [this, alive](const std::string& message) {
                                             if (!alive.expired()) OnBannerError(message);
                                         }};
    Debug_Log("LoadBanner " + _bannerId + " banner_pos " + std::string(name(banner_pos)));
    // The anchor is set before the request, so it is already in place when the banner arrives.
    SetBannerPosition(banner_pos);
    sdk().loadBanner(_bannerId, std::move(options));
}

void AdsManager::SetBannerPosition(BannerPos bannerPos) {
    Debug_Log("bannerPos " + std::string(name(bannerPos)));
    if (bannerPos == BannerPos::Top_Center) _bannerPosition = velox::BannerAnchor::TopCenter;
    if (bannerPos == BannerPos::Bottom_Center) _bannerPosition = velox::BannerAnchor::BottomCenter;
    Debug_Log("_bannerPosition " + std::string(velox::name(_bannerPosition)));
    sdk().setBannerAnchor(_bannerPosition);
}

void AdsManager::HideBanner() {
    Debug_Log("HideBanner ");
    if (sdk().isBannerLoaded()) sdk().hideBanner(false);
}

void AdsManager::OnBannerLoaded() const { Debug_Log("Banner loaded Success..."); }

void AdsManager::OnBannerError(const std::string& message) const {
    Debug_Log("Banner Error: " + message);
    // The Audience Network banner reports its failures through the same method. Without a running
    // engine the failure is only logged.
    if (AdEngine::_instance) AdEngine::_instance->Banner_load_failed();
}

}  // namespace vantoro::VeloxAds
