// The rewarded-video format: its set-up once the rewarded configuration has been applied.
#include "ads/core/ad_engine.h"

namespace vantoro {

void AdEngine::initializevideoadSdk() {
    if (videoadPriority.empty()) {
        rewardAdId = 3;
        return;
    }
    removeExtraVideoId();
    noteNetworksIn(videoadPriority);
    if (const auto code = codeAt(videoadPriority, videoAdPriorityIndex)) rewardAdId = *code;
}

}  // namespace vantoro
