// The ad engine: one persistent component that every scene reaches through `_instance`.
// Callers skip their requests while no ad engine exists.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class AdEngine : public ComponentBase<AdEngine> {
public:
    static AdEngine* _instance;

    // Interstitial at the end of a match.
    void fullAd();
    // Takes every banner off the screen.
    void HideAds();
    // Shows the configured banner at the bottom of the screen.
    void UnHideAds();
};

}  // namespace vantoro
