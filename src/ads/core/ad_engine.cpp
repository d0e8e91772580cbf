#include "ads/core/ad_engine.h"

namespace vantoro {

AdEngine* AdEngine::_instance = nullptr;

// The requests are accepted and have no effect until the ad networks are wired in.
void AdEngine::fullAd() {}

void AdEngine::HideAds() {}

void AdEngine::UnHideAds() {}

}  // namespace vantoro
