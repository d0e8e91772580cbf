// The rewarded-video format: its set-up once the rewarded configuration has been applied, and the request
// of the reward button (or of an interstitial in rewarded mode), which walks the order from its first
// network until one has a video. The network that shows it hands the reward over.
#include <exception>

#include "ads/core/ad_engine.h"
#include "ads/networks/velox/ads_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/device/device_info.h"
#include "platform/engine/engine.h"

namespace vantoro {

using VeloxAds::AdsManager;

void AdEngine::initializevideoadSdk() {
    if (videoadPriority.empty()) {
        rewardAdId = NetworkCode::kVelox;
        return;
    }
    removeExtraVideoId();
    noteNetworksIn(videoadPriority);
    initialiseNetworksNoted();
    if (const auto code = codeAt(videoadPriority, videoAdPriorityIndex)) rewardAdId = *code;
}

void AdEngine::videoAd() {
    if (!engine().device().networkReachable()) {
        OnSorryPrompt.raise();
        return;
    }
    if (videoadPriority.empty()) return;
    startVideoRun(true);
}

void AdEngine::intertetialvideoAd() {
    if (!engine().device().networkReachable()) return;
    if (videoadPriority.size() < 2) return;
    startVideoRun(false);
}

void AdEngine::startVideoRun(bool reward) {
    // A failing subscriber or network ends the request where it failed; the button stays usable.
    try {
        rewardedAd = reward;
        videoAdPriorityIndex = 0;
        rewardAdId = videoadPriority.front();
        OnLoadingAd.raise();
        if (reward) {
            CheckRequestVideoad();
        } else {
            CheckfulladRequestVideoad();
        }
    } catch (const std::exception&) {
    }
}

void AdEngine::CheckRequestVideoad() {
    switch (rewardAdId) {
        case NetworkCode::kVelox:
            if (veloxReady()) AdsManager::instance->LoadRewarded();
            break;
        case NetworkCode::kAudienceNetwork:
            if (audienceReady()) LoadRewardedVideo();
            break;
        case NetworkCode::kAdColony:
            if (is_ADC_Configured) RequestvideoAd();
            break;
        default: break;
    }
}

void AdEngine::CheckfulladRequestVideoad() { CheckRequestVideoad(); }

void AdEngine::showVideoAfterResponse(bool show) {
    if (show) {
        OnAdLoaded.raise();
        switch (rewardAdId) {
            case NetworkCode::kVelox:
                if (AdsManager::instance) AdsManager::instance->ShowRewarded();
                break;
            case NetworkCode::kAudienceNetwork: ShowRewardedVideo(); break;
            case NetworkCode::kAdColony: PlayAd(); break;
            default: break;
        }
        return;
    }
    const auto count = static_cast<std::int32_t>(videoadPriority.size());
    if (videoAdPriorityIndex >= count) return;
    if (videoAdPriorityIndex < count - 1) {
        ++videoAdPriorityIndex;
        rewardAdId = videoadPriority[static_cast<std::size_t>(videoAdPriorityIndex)];
        CheckRequestVideoad();
        return;
    }
    OnAdLoaded.raise();
    OnSorryPrompt.raise();
}

}  // namespace vantoro
