/*
 * Sorts the network's callbacks by unit id and passes them on. A load's outcome goes to analytics
 * and then to the engine, by the interstitial or the video path. Show callbacks become analytics
 * texts, and only a completed rewarded show also touches the engine's reward flags. The SDK is
 * handed a weak pointer to the listener, so the owner has to keep the listener alive for answers
 * to arrive. An id that matches neither unit produces no report.
 */
#include "ads/networks/velox/velox_listener.h"

#include "ads/core/ad_engine.h"
#include "shell/velox_analytics.h"

namespace vantoro::VeloxAds {

void sendVeloxEvent(const std::string& text) {
    if (Velox_Analytics::instance) Velox_Analytics::instance->Velx_Ads_ANDROID(text);
}

void VeloxListener::Debug_Log(const std::string&) const {}

// The order matters only when both ids are equal: with both set to "A", the rewarded listener
// answers Rewarded and the interstitial one Interstitial.
VeloxListener::Unit VeloxListener::unitOf(const std::string& unitId) const {
    // Ordinal equality; the listener's own unit is tested first.
    if (rewardedFirst_) {
        if (unitId == _rewardedId) return Unit::Rewarded;
        if (unitId == _interstitialId) return Unit::Interstitial;
    } else {
        if (unitId == _interstitialId) return Unit::Interstitial;
        if (unitId == _rewardedId) return Unit::Rewarded;
    }
    return Unit::Other;
}

void VeloxListener::load(velox::VeloxSdk& sdk, const std::string& unit, std::weak_ptr<VeloxListener> self) const {
    Debug_Log("Loading Ad: " + unit);
    // Sent before the SDK is asked, so the request is recorded whatever the answer. For
    // Rewarded_iOS the text is "Rewarded_iOS :Load ", trailing space included.
    sendVeloxEvent(unit + " :Load ");
    sdk.load(unit, std::move(self));
}

void VeloxListener::show(velox::VeloxSdk& sdk, const std::string& unit, std::weak_ptr<VeloxListener> self) const {
    sendVeloxEvent(unit + " :Show ");
    sdk.show(unit, std::move(self));
}

void VeloxListener::onAdLoaded(const std::string& unitId) {
    Debug_Log("Ad Loaded: " + unitId);
    const Unit unit = unitOf(unitId);
    if (unit == Unit::Other) return;
    sendVeloxEvent(unitId + " :OnVeloxAdsAdLoaded ");
    // The event is already out by now, so analytics does not depend on an engine being there.
    if (!AdEngine::_instance) return;
    if (unit == Unit::Interstitial) {
        AdEngine::_instance->showAfterResponse(true);
    } else {
        AdEngine::_instance->showVideoAfterResponse(true);
    }
}

void VeloxListener::onAdFailedToLoad(const std::string& unitId, velox::LoadError error, const std::string& message) {
    Debug_Log("Error loading Ad Unit " + unitId + ": " + std::string(velox::name(error)) + " - " + message);
    const Unit unit = unitOf(unitId);
    if (unit == Unit::Other) return;
    sendVeloxEvent(unitId + " :OnVeloxAdsFailedToLoad ");
    if (!AdEngine::_instance) return;
    if (unit == Unit::Interstitial) {
        AdEngine::_instance->showAfterResponse(false);
    } else {
        AdEngine::_instance->showVideoAfterResponse(false);
    }
}

void VeloxListener::onShowFailure(const std::string& unitId, velox::ShowError error, const std::string& message) {
    if (isEither(unitId)) sendVeloxEvent(unitId + " :OnVeloxAdsShowFailure ");
    Debug_Log("Error showing Ad Unit " + unitId + ": " + std::string(velox::name(error)) + " - " + message);
}

void VeloxListener::onShowStart(const std::string& unitId) {
    if (isEither(unitId)) sendVeloxEvent(unitId + " :OnVeloxAdsShowStart ");
}

void VeloxListener::onShowClick(const std::string& unitId) {
    if (isEither(unitId)) sendVeloxEvent(unitId + " :OnVeloxAdsShowClick ");
}

void VeloxListener::onShowComplete(const std::string& unitId, velox::ShowCompletionState state) {
    // A show that ends in any other state gives neither a reward nor an event.
    if (state != velox::ShowCompletionState::Completed) return;
    // The rewarded id is tested first in both listeners here, as rewardedFirst_ is not consulted.
    if (unitId == _rewardedId) {
        // The reward is handed over before the event goes out.
        if (AdEngine::_instance && AdEngine::_instance->rewardedAd) {
            // Clearing the flag makes the grant single: a second completion finds it false and
            // grants nothing. startappReward is picked up and lowered by
            // AdCoVideoAdCalling::onUpdate.
            AdEngine::_instance->rewardedAd = false;
            AdEngine::startappReward = true;
        }
        sendVeloxEvent(unitId + " :OnVeloxAdsShowComplete ");
    } else if (unitId == _interstitialId) {
        sendVeloxEvent(unitId + " :OnVeloxAdsShowComplete ");
    }
}

}  // namespace vantoro::VeloxAds
