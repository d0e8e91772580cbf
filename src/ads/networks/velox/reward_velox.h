// Loads and shows the Velox rewarded unit and hears that unit's callbacks (and the interstitial unit's).
#pragma once

#include <memory>

#include "ads/networks/velox/velox_listener.h"

namespace vantoro::VeloxAds {

class RewardVelox final : public VeloxListener, public std::enable_shared_from_this<RewardVelox> {
public:
    explicit RewardVelox(velox::VeloxSdk& sdk) : VeloxListener(true), sdk_(sdk) {}
    void LoadRewarded() { load(sdk_, _rewardedId, weak_from_this()); }
    void ShowRewarded() { show(sdk_, _rewardedId, weak_from_this()); }

private:
    velox::VeloxSdk& sdk_;
};

}  // namespace vantoro::VeloxAds
