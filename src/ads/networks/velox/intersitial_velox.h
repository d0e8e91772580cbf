// Loads and shows the Velox interstitial unit and hears that unit's callbacks (and the rewarded unit's).
#pragma once

#include <memory>

#include "ads/networks/velox/velox_listener.h"

namespace vantoro::VeloxAds {

class IntersitialVelox final : public VeloxListener, public std::enable_shared_from_this<IntersitialVelox> {
public:
    explicit IntersitialVelox(velox::VeloxSdk& sdk) : VeloxListener(false), sdk_(sdk) {}
    void LoadInterstitial() { load(sdk_, _interstitialId, weak_from_this()); }
    void ShowInterstitial() { show(sdk_, _interstitialId, weak_from_this()); }

private:
    velox::VeloxSdk& sdk_;
};

}  // namespace vantoro::VeloxAds
