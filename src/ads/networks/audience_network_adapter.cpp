// The Audience Network adapter: loads and shows its banner view, interstitial and rewarded video, and
// turns their callbacks into reports to the ad engine. Every load makes a new ad object, and the handlers
// live as long as that object does.
#include "ads/core/ad_engine.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"

namespace vantoro {

namespace {

// A square screen counts as landscape: 1080 by 1080 gives LandscapeLeft, while 1080 by 1920 gives
// Portrait.
ScreenOrientation orientationOf(Size screen) {
    return screen.w >= screen.h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace

bool AdEngine::audienceReady() { return engine().ads().audience().isInitialized(); }

void AdEngine::LoadBanner(AdViewPosition adPosition) {
    // The old view must go before its pointer is overwritten below, because afterwards nothing
    // here could dispose it.
    if (adView) adView->dispose();
    auto& sdk = engine().ads().audience();
    adView = sdk.createAdView(engine().config().adAccounts.audienceBannerPlacement, audience::AdSize::BannerHeight50);
    adView->registerWith(gameObject().name());
    currentAdViewPosition = adPosition;
    audience::AdView& view = *adView;
    // The position is captured by value, so a banner that arrives late still stands where its own
    // request asked. The orientation is read on arrival, not at the request, since the screen may
    // have turned in between.
    view.onLoaded = [this, adPosition] {
        currentScreenOrientation = orientationOf(engine().screenSize());
        if (adView) adView->show(adPosition);
    };
    view.onFailed = [this](const std::string&) {
        adView.reset();
        Banner_load_failed();
    };
    view.onImpression = [] {};
    view.onClicked = [] {};
    view.loadAd();
}

void AdEngine::LoadFbInterstitial() {
    interstitialAd =
        engine().ads().audience().createInterstitial(engine().config().adAccounts.audienceInterstitialPlacement);
    interstitialAd->registerWith(gameObject().name());
    audience::InterstitialAd& ad = *interstitialAd;
    ad.onLoaded = [this] {
        // Both flags are set before the report, so whatever showAfterResponse runs already sees a
        // loaded ad that has not been closed.
        isLoaded = true;
        didClose = false;
        showAfterResponse(true);
    };
    ad.onFailed = [this](const std::string&) { showAfterResponse(false); };
    ad.onImpression = [] {};
    ad.onClicked = [] {};
    ad.onClosed = [this] {
        didClose = true;
        if (interstitialAd) interstitialAd->dispose();
    };
    ad.onScreenDestroyed = [] {};
    ad.loadAd();
}

void AdEngine::ShowFbInterstitial() {
    // The result of show() is dropped and isLoaded falls either way, so another load has to
    // succeed before the flag is true again.
    if (interstitialAd) static_cast<void>(interstitialAd->show());
    isLoaded = false;
}

void AdEngine::LoadRewardedVideo() {
    rewardedVideoAd =
        engine().ads().audience().createRewardedVideo(engine().config().adAccounts.audienceRewardedPlacement);
    rewardedVideoAd->registerWith(gameObject().name());
    audience::RewardedVideoAd& ad = *rewardedVideoAd;
    ad.onLoaded = [this] {
        isLoadedvideo = true;
        // Clears the close left by the previous video; otherwise that old close would earn a
        // reward for this one.
        didClosevideo = false;
        showVideoAfterResponse(true);
    };
    ad.onFailed = [this](const std::string&) { showVideoAfterResponse(false); };
    ad.onImpression = [] {};
    ad.onClicked = [] {};
    ad.onRewardConfirmed = [] {};
    ad.onRewardNotConfirmed = [] {};
    ad.onClosed = [this] {
        didClosevideo = true;
        if (rewardedVideoAd) rewardedVideoAd->dispose();
    };
    // The reward is settled when the video's screen goes away: earned only after a close.
    ad.onScreenDestroyed = [this] {
        // rewardedAd works as a one-time mark: the first call clears it, so a repeated callback
        // leaves startappReward alone. With the mark set, a closed video gives true and one that
        // went without a close gives false.
        if (!rewardedAd) return;
        rewardedAd = false;
        startappReward = didClosevideo;
    };
    ad.loadAd();
}

void AdEngine::ShowRewardedVideo() {
    inException = false;
    // The null test comes first, so a missing ad and a refused show both end as inException, which
    // was reset above to drop an earlier failure.
    if (!rewardedVideoAd || !rewardedVideoAd->show()) inException = true;
    isLoadedvideo = false;
}

}  // namespace vantoro
