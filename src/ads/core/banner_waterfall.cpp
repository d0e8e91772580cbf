// The banner format: its set-up once the banner configuration has been applied, and the requests of
// the screens that want a banner on screen or none.
#include "ads/core/ad_engine.h"

namespace vantoro {

void AdEngine::initializebannerSdk() {
    if (bannerPriority.empty()) {
        bannerId = 3;
        return;
    }
    removeExtraBanId();
    if (const auto code = codeAt(bannerPriority, bannerPriorityIndex)) bannerId = *code;
}

void AdEngine::UnHideAds() {
    if (isRemoveAds || bannerPriority.empty()) return;
    bannerRecall = 0;
    is_banner = true;
}

void AdEngine::HideAds() { is_banner = false; }

}  // namespace vantoro
