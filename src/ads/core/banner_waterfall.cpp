// The banner format: its set-up once the banner configuration has been applied, the requests of the
// screens that want a banner on screen or none, and the step to the next network after a failure. The
// position in the order carries over from one request to the next and wraps around.
#include <exception>

#include <spdlog/spdlog.h>

#include "ads/core/ad_engine.h"
#include "ads/networks/velox/ads_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"

namespace vantoro {

using VeloxAds::AdsManager;
using VeloxAds::BannerPos;

void AdEngine::initializebannerSdk() {
    if (bannerPriority.empty()) {
        bannerId = NetworkCode::kVelox;
        return;
    }
    removeExtraBanId();
    if (const auto code = codeAt(bannerPriority, bannerPriorityIndex)) bannerId = *code;
    init_banner(bannerId);
}

void AdEngine::init_banner(std::int32_t id) {
    switch (id) {
        case NetworkCode::kVelox:
            if (AdsManager::instance) AdsManager::instance->InitializeAds();
            break;
        case NetworkCode::kAudienceNetwork:
            if (!engine().ads().audience().isInitialized()) engine().ads().audience().initialize();
            break;
        case NetworkCode::kAdColony:
            if (!is_ADC_Configured) ConfigureAds();
            break;
        default: break;
    }
}

void AdEngine::UnHideAds() { requestBanner(std::nullopt); }

void AdEngine::UnHideAds(bool Top) { requestBanner(Top); }

void AdEngine::requestBanner(std::optional<bool> top) {
    if (isRemoveAds || bannerPriority.empty()) return;
    bannerRecall = 0;
    is_banner = true;
    switch (bannerId) {
        case NetworkCode::kVelox:
            try {
                // The Top form always asks for the top, whatever it was given.
                if (veloxReady())
                    AdsManager::instance->ShowBanner(top ? BannerPos::Top_Center : BannerPos::Bottom_Center);
            } catch (const std::exception& e) {
                spdlog::info("Exception :{}", e.what());
            }
            break;
        case NetworkCode::kAudienceNetwork: LoadBanner(top ? AdViewPosition::Top : AdViewPosition::Bottom); break;
        case NetworkCode::kAdColony:
            if (is_ADC_Configured) RequestBannerAd(top.value_or(false));
            break;
        default: break;
    }
}

void AdEngine::HideAds() {
    is_banner = false;
    if (!arrayList.empty()) Destroy_adview();
    if (adView) {
        adView->dispose();
        adView.reset();
    }
    if (AdsManager::isInitializeAds && AdsManager::instance) AdsManager::instance->HideBanner();
}

void AdEngine::Banner_load_failed() {
    bannerId = change_bannerPriority();
    init_banner(bannerId);
}

std::int32_t AdEngine::change_bannerPriority() {
    // An order emptied by a late configuration reply leaves everything as it is.
    if (bannerPriority.empty()) return bannerId;
    if (bannerPriorityIndex < static_cast<std::int32_t>(bannerPriority.size()) - 1) {
        ++bannerPriorityIndex;
    } else {
        bannerPriorityIndex = 0;
    }
    bannerId = bannerPriority[static_cast<std::size_t>(bannerPriorityIndex)];
    return bannerId;
}

void AdEngine::SetAdViewPosition(AdViewPosition adPosition) {
    if (!adView || !adView->isAdValid()) return;
    switch (adPosition) {
        case AdViewPosition::Custom: adView->show(kCustomBannerX, kCustomBannerY); break;
        case AdViewPosition::Top:
        case AdViewPosition::Bottom: adView->show(adPosition); break;
    }
    currentAdViewPosition = adPosition;
}

void AdEngine::ChangePosition() {
    switch (currentAdViewPosition) {
        case AdViewPosition::Custom: SetAdViewPosition(AdViewPosition::Top); break;
        case AdViewPosition::Top: SetAdViewPosition(AdViewPosition::Bottom); break;
        case AdViewPosition::Bottom: SetAdViewPosition(AdViewPosition::Custom); break;
    }
}

}  // namespace vantoro
