/*
 * Copies the engine's waterfall state and part of the device profile into one flat JSON object
 * keyed by field name, only reading the engine.
 */
#include "ads/core/ad_engine_snapshot.h"

#include <nlohmann/json.hpp>

#include "ads/core/ad_engine.h"

namespace vantoro {

// Three entries are static members, so they describe the whole process rather than the engine
// passed in. An order that holds no codes appears as an empty array.
nlohmann::json adEngineSnapshot(const AdEngine& e) {
    // Each inner pair starts with a string, which makes nlohmann::json build an object; one entry
    // of another shape would turn the whole value into an array.
    return {{"bannerPriority", e.bannerPriority},
            {"fulladPriority", e.fulladPriority},
            {"videoadPriority", e.videoadPriority},
            {"bannerPriorityIndex", e.bannerPriorityIndex},
            {"fullAdPriorityIndex", e.fullAdPriorityIndex},
            {"videoAdPriorityIndex", e.videoAdPriorityIndex},
            {"bannerId", e.bannerId},
            {"fullAdId", e.fullAdId},
            {"rewardAdId", e.rewardAdId},
            {"fulladType", e.fulladType},
            {"is_banner", e.is_banner},
            {"adCol", e.adCol},
            {"facebook", e.facebook},
            {"applovin", e.applovin},
            {"veloxad", e.veloxad},
            {"is_ADC_Configured", AdEngine::is_ADC_Configured},
            {"isRemoveAds", AdEngine::isRemoveAds},
            {"startappReward", AdEngine::startappReward},
            {"rewardedAd", e.rewardedAd},
            {"is_login", e.is_login},
            {"nativeAdBlank", e.nativeAdBlank},
            {"appid", e.appid},
            {"url", e.url},
            {"packageName", e.packageName},
            {"versionName", e.versionName},
            {"language", e.language},
            {"osVersion", e.osVersion},
            {"model", e.model}};
}

}  // namespace vantoro
