// The interstitial format: its set-up once the interstitial configuration has been applied, and the
// request at the end of a match, which walks the order from its first network until one has an ad.
#include "ads/core/ad_engine.h"
#include "ads/networks/velox/ads_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/device/device_info.h"
#include "platform/engine/engine.h"

namespace vantoro {

using VeloxAds::AdsManager;

bool AdEngine::veloxReady() { return AdsManager::isInitializeAds && AdsManager::instance; }

void AdEngine::initializefulladSdk() {
    if (fulladPriority.empty()) {
        fullAdId = NetworkCode::kVelox;
        return;
    }
    removeExtraFullId();
    noteNetworksIn(fulladPriority);
    initialiseNetworksNoted();
    if (const auto code = codeAt(fulladPriority, fullAdPriorityIndex)) fullAdId = *code;
}

// AdColony, then Audience Network, then Velox, whatever the order of the codes.
void AdEngine::initialiseNetworksNoted() {
    if (adCol && !is_ADC_Configured) ConfigureAds();
    if (facebook && !audienceReady()) engine().ads().audience().initialize();
    if (veloxad && AdsManager::instance) AdsManager::instance->InitializeAds();
}

void AdEngine::fullAd() {
    if (!engine().device().networkReachable()) return;
    if (isRemoveAds) return;
    OnInterLoadingAd.raise();
    fullAd_Inter();
}

void AdEngine::fullAd_Inter() {
    if (isRemoveAds) return;
    if (fulladType == 2) {
        if (fulladPriority.empty()) return;
        rewardedAd = false;
        intertetialvideoAd();
        return;
    }
    if (fulladType == 1 && !fulladPriority.empty()) showIntertetialAd();
}

void AdEngine::showIntertetialAd() {
    rewardedAd = false;
    fullAdPriorityIndex = 0;
    fullAdId = fulladPriority.front();
    CheckRequestFullad();
}

// A network that is not ready ends the run here: only a load result moves it on. The load is noted as in
// flight before it is asked for, so that a network answering within the call leaves the note right.
void AdEngine::CheckRequestFullad() {
    const bool ready = (fullAdId == NetworkCode::kVelox && veloxReady()) ||
                       (fullAdId == NetworkCode::kAudienceNetwork && audienceReady()) ||
                       (fullAdId == NetworkCode::kAdColony && is_ADC_Configured);
    interstitialInFlight_ = ready;
    if (!ready) return;
    switch (fullAdId) {
        case NetworkCode::kVelox: AdsManager::instance->LoadInterstitial(); break;
        case NetworkCode::kAudienceNetwork: LoadFbInterstitial(); break;
        case NetworkCode::kAdColony: RequestFullad(); break;
        default: break;
    }
}

void AdEngine::showAfterResponse(bool show) {
    interstitialInFlight_ = false;
    if (show) {
        OnInterAdLoaded.raise();
        switch (fullAdId) {
            case NetworkCode::kVelox:
                if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
                break;
            case NetworkCode::kAudienceNetwork: ShowFbInterstitial(); break;
            case NetworkCode::kAdColony: Fullad_adc(); break;
            default: break;
        }
        return;
    }
    if (fullAdPriorityIndex < static_cast<std::int32_t>(fulladPriority.size()) - 1) {
        ++fullAdPriorityIndex;
        fullAdId = fulladPriority[static_cast<std::size_t>(fullAdPriorityIndex)];
        CheckRequestFullad();
        return;
    }
    OnInterAdLoaded.raise();
}

}  // namespace vantoro
