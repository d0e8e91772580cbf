// What the interstitial and the rewarded listeners share: both hold both unit ids and turn the Velox
// network's load and show callbacks for either unit into reports to the ad engine and analytics texts.
// They differ only in which id they test first.
#pragma once

#include <string>

#include "platform/ads/velox_sdk.h"

namespace vantoro::VeloxAds {

class VeloxListener : public velox::LoadListener, public velox::ShowListener {
public:
    std::string _interstitialId;
    std::string _rewardedId;

    // Diagnostic texts are handed here and go nowhere.
    void Debug_Log(const std::string& msg) const;

    void onAdLoaded(const std::string& unitId) override;
    void onAdFailedToLoad(const std::string& unitId, velox::LoadError error, const std::string& message) override;
    void onShowFailure(const std::string& unitId, velox::ShowError error, const std::string& message) override;
    void onShowStart(const std::string& unitId) override;
    void onShowClick(const std::string& unitId) override;
    void onShowComplete(const std::string& unitId, velox::ShowCompletionState state) override;

protected:
    explicit VeloxListener(bool rewardedFirst) : rewardedFirst_(rewardedFirst) {}
    // Starts a load or a show of `unit` with this listener; `self` keeps the SDK's weak hold on it valid.
    void load(velox::VeloxSdk& sdk, const std::string& unit, std::weak_ptr<VeloxListener> self) const;
    void show(velox::VeloxSdk& sdk, const std::string& unit, std::weak_ptr<VeloxListener> self) const;

private:
    enum class Unit { Interstitial, Rewarded, Other };
    [[nodiscard]] Unit unitOf(const std::string& unitId) const;
    [[nodiscard]] bool isEither(const std::string& unitId) const { return unitOf(unitId) != Unit::Other; }

    bool rewardedFirst_;
};

// Sends `text` through the analytics wrapper, when one runs.
void sendVeloxEvent(const std::string& text);

}  // namespace vantoro::VeloxAds
