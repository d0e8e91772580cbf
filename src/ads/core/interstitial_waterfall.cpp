// The interstitial format: its set-up once the interstitial configuration has been applied, and the
// request at the end of a match.
#include "ads/core/ad_engine.h"
#include "platform/device/device_info.h"
#include "platform/engine/engine.h"

namespace vantoro {

void AdEngine::initializefulladSdk() {
    if (fulladPriority.empty()) {
        fullAdId = 3;
        return;
    }
    removeExtraFullId();
    noteNetworksIn(fulladPriority);
    if (const auto code = codeAt(fulladPriority, fullAdPriorityIndex)) fullAdId = *code;
}

void AdEngine::fullAd() {
    if (!engine().device().networkReachable()) return;
    if (isRemoveAds) return;
    OnInterLoadingAd.raise();
}

}  // namespace vantoro
