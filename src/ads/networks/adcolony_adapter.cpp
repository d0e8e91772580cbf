// The AdColony adapter: configures the network with the app's zones, requests full-screen ads and banner
// views, and turns the network's callbacks into reports to the ad engine. A received full-screen ad is
// held until the engine shows it; the zone it came for says whether it is the interstitial or the reward.
#include "ads/core/ad_engine.h"
#include "ads/networks/constants.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"

namespace vantoro {

namespace {

adcolony::AppOptions appOptions() {
    adcolony::AppOptions options;
    options.gdprRequired = true;
    options.consentString = "1";
    options.userId = "foo";
    options.adOrientation = adcolony::AdOrientation::All;
    options.setOption("test_key", "Happy Fun Time!");
    // Fixed values, the same on every device: nothing of the player's own goes to the network.
    adcolony::UserMetadata metadata;
    metadata.set("age", "35");
    metadata.set("gender", "Male");
    metadata.set("interests", "gaming,hiking");
    metadata.set("latitude", "47.6469425");
    metadata.set("longitude", "-122.2004281");
    metadata.set("zip_code", "98033");
    metadata.set("household_income", "75000");
    metadata.set("marital_status", "Single");
    metadata.set("education", "Bachelors");
    metadata.set("test_key_02", "Happy Meta Time?");
    options.metadata = std::move(metadata);
    return options;
}

template <class Event, class Handler>
void subscribeTo(Event& event, Handler handler, std::vector<std::function<void()>>& unsubscribers) {
    const auto id = event.subscribe(std::move(handler));
    unsubscribers.emplace_back([&event, id] { event.unsubscribe(id); });
}

}  // namespace

void AdEngine::ConfigureAds() {
    subscribeAdColonyHandlers();
    engine().ads().adcolony().configure(
        Constants::AppID, appOptions(),
        {Constants::InterstitialZoneID, Constants::AdViewZoneID, Constants::CurrencyZoneID});
}

// Once per engine, however often the network is configured: a handler subscribed again would run again
// for the same callback, and a failed banner view would step the banner order on more than once.
void AdEngine::subscribeAdColonyHandlers() {
    if (!adcolonyUnsubscribers_.empty()) return;
    auto& sdk = engine().ads().adcolony();
    auto& handlers = adcolonyUnsubscribers_;
    subscribeTo(
        sdk.onConfigurationCompleted,
        [this](const std::vector<adcolony::Zone>& zones) {
            if (zones.empty() || is_ADC_Configured) return;
            is_ADC_Configured = true;
            if (is_banner) UnHideAds();
        },
        handlers);
    subscribeTo(
        sdk.onRequestInterstitial,
        [this](const adcolony::AdPtr& ad) {
            if (ad->zoneId() == Constants::CurrencyZoneID) {
                Ad = ad;
                adcolonyvideoad = true;
                showVideoAfterResponse(true);
            } else if (ad->zoneId() == Constants::InterstitialZoneID) {
                Ad_interstitial = ad;
                showAfterResponse(true);
            }
        },
        handlers);
    subscribeTo(
        sdk.onRequestInterstitialFailedWithZone,
        [this](const std::string& zoneId) {
            if (AdcolReqFail) return;
            if (zoneId == Constants::CurrencyZoneID) showVideoAfterResponse(false);
            if (zoneId == Constants::InterstitialZoneID) showAfterResponse(false);
            AdcolReqFail = true;
        },
        handlers);
    subscribeTo(
        sdk.onOpened, [](const adcolony::AdPtr&) {}, handlers);
    subscribeTo(
        sdk.onClosed, [](const adcolony::AdPtr&) {}, handlers);
    subscribeTo(
        sdk.onExpiring, [](const adcolony::AdPtr&) {}, handlers);
    subscribeTo(
        sdk.onIAPOpportunity, [](const adcolony::AdPtr&, const std::string&, adcolony::EngagementKind) {}, handlers);
    subscribeTo(
        sdk.onRewardGranted, [](const std::string&, bool, const std::string&, int) {}, handlers);
    subscribeTo(
        sdk.onCustomMessageReceived, [](const std::string&, const std::string&) {}, handlers);
    subscribeTo(
        sdk.onAdViewOpened, [](const adcolony::ViewPtr&) {}, handlers);
    subscribeTo(
        sdk.onAdViewLoaded,
        [this](const adcolony::ViewPtr& view) {
            // Asked for before the screen hid its banners, so no screen wants it any more.
            if (!is_banner) {
                view->destroy();
                return;
            }
            arrayList.push_back(view);
            ADC_adView = view;
        },
        handlers);
    subscribeTo(
        sdk.onAdViewFailedToLoad,
        [this](const adcolony::ViewPtr&) {
            bannerId = change_bannerPriority();
            init_banner(bannerId);
        },
        handlers);
    subscribeTo(
        sdk.onAdViewClosed, [](const adcolony::ViewPtr&) {}, handlers);
    subscribeTo(
        sdk.onAdViewClicked, [](const adcolony::ViewPtr&) {}, handlers);
    subscribeTo(
        sdk.onLeftApplicationAdView, [](const adcolony::ViewPtr&) {}, handlers);
}

void AdEngine::RequestFullad() {
    AdcolReqFail = false;
    engine().ads().adcolony().requestInterstitial(Constants::InterstitialZoneID);
}

void AdEngine::RequestvideoAd() {
    AdcolReqFail = false;
    auto& sdk = engine().ads().adcolony();
    sdk.requestInterstitial(Constants::CurrencyZoneID, adcolony::AdOptions{});
    // From the first rewarded request on, a granted reward is handed to the reward prompt.
    if (rewardHandlerSubscribed_) return;
    rewardHandlerSubscribed_ = true;
    subscribeTo(
        sdk.onRewardGranted,
        [this](const std::string&, bool, const std::string&, int) {
            if (!rewardedAd) return;
            startappReward = true;
            rewardedAd = false;
        },
        adcolonyUnsubscribers_);
    subscribeTo(
        sdk.onOpened, [](const adcolony::AdPtr&) {}, adcolonyUnsubscribers_);
}

void AdEngine::Fullad_adc() {
    if (!Ad_interstitial) return;
    static_cast<void>(Ad_interstitial->show());
    Ad_interstitial.reset();
}

void AdEngine::PlayAd() {
    if (!Ad) return;
    static_cast<void>(Ad->show());
    adcolonyvideoad = false;
    Ad.reset();
}

void AdEngine::RequestBannerAd(bool top) {
    static_cast<void>(engine().ads().adcolony().requestAdView(
        Constants::AdViewZoneID, adcolony::kBannerSize, top ? adcolony::AdPosition::Top : adcolony::AdPosition::Bottom,
        adcolony::AdOptions{}));
}

void AdEngine::Destroy_adview() {
    if (arrayList.empty()) return;
    for (const auto& view : arrayList) view->destroy();
    arrayList.clear();
}

void AdEngine::unsubscribeAdColonyHandlers() {
    for (const auto& unsubscribe : adcolonyUnsubscribers_) unsubscribe();
    adcolonyUnsubscribers_.clear();
}

}  // namespace vantoro
