// The ad engine: the one component that owns all advertising state. It asks the maker's configuration
// server for each format's order of ad networks, sets each format up, and is reached by every scene
// through `_instance`; callers skip their requests while no ad engine exists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/core/network_code.h"
#include "platform/ads/adcolony_sdk.h"
#include "platform/ads/audience_sdk.h"
#include "platform/engine/app_config.h"
#include "platform/engine/component.h"
#include "platform/engine/static_event.h"
#include "platform/engine/task.h"
#include "platform/http/http_client.h"

namespace vantoro {

// Where an Audience Network banner stands.
using AdViewPosition = audience::AdPosition;

// The device's screen orientation as the platform reports it.
enum class ScreenOrientation : std::int32_t {
    Unknown = 0,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight
};

class AdEngine : public ComponentBase<AdEngine> {
public:
    // The callbacks of the five events: no arguments, no result.
    class LoadingAd : public Delegate {
    public:
        using Delegate::Delegate;
    };
    class AdComplete : public Delegate {
    public:
        using Delegate::Delegate;
    };
    class InterLoadingAd : public Delegate {
    public:
        using Delegate::Delegate;
    };
    class InterAdComplete : public Delegate {
    public:
        using Delegate::Delegate;
    };
    class SorryPrompt : public Delegate {
    public:
        using Delegate::Delegate;
    };

    // The engine's Java player class, whose static field "currentActivity" holds the running activity.
    static constexpr std::string_view kPlayerClass = "vantoro.platform.GamePlayer";
    static constexpr std::string_view kTestUrlPath = "/android/jsads1.aspx";
    static constexpr std::string_view kBannerPath = "/sdk/banner.aspx";
    static constexpr std::string_view kInterstitialPath = "/sdk/inter.aspx";
    static constexpr std::string_view kRewardedPath = "/sdk/reward.aspx";
    // Where a banner moved to the custom position stands, in points from the screen's top-left corner.
    static constexpr double kCustomBannerX = 0;
    static constexpr double kCustomBannerY = 100;

    // The start-up address test's address on the maker's web host.
    [[nodiscard]] static std::string startupTestUrl(const AppConfig& config);

    // Audience Network objects and their state.
    std::shared_ptr<audience::AdView> adView;
    AdViewPosition currentAdViewPosition = AdViewPosition::Custom;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;
    std::shared_ptr<audience::InterstitialAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    std::shared_ptr<audience::RewardedVideoAd> rewardedVideoAd;
    bool isLoadedvideo = false;
    bool didClosevideo = false;
    // AdColony banner views: the one that loaded last, and every one loaded and not yet destroyed.
    adcolony::ViewPtr ADC_adView;
    std::vector<adcolony::ViewPtr> arrayList;
    static bool is_ADC_Configured;
    bool is_starter = false;
    bool is_banner = false;
    std::string appId;
    std::string BanneradUnitId;
    std::string FulladUnitId;
    std::string VideoadUnitId;
    // While true, no banner is shown and no interstitial is requested.
    static bool isRemoveAds;
    // Which networks the order set up last holds: 4, 6, 7 and 3.
    bool adCol = false;
    bool facebook = false;
    bool applovin = false;
    bool veloxad = false;
    // Network code in use, per format.
    std::int32_t bannerId = NetworkCode::kVelox;
    std::int32_t fullAdId = NetworkCode::kVelox;
    std::int32_t rewardAdId = NetworkCode::kVelox;
    // 1 interstitial waterfall, 2 rewarded-video waterfall without reward, anything else no interstitials.
    std::int32_t fulladType = 1;
    std::int32_t bannerPriorityIndex = 0;
    std::int32_t fullAdPriorityIndex = 0;
    std::int32_t videoAdPriorityIndex = 0;
    // Each format's order of network codes, as the configuration server gave it.
    std::vector<std::int32_t> bannerPriority;
    std::vector<std::int32_t> fulladPriority;
    std::vector<std::int32_t> videoadPriority;

private:
    // The supported codes per format, and each format's order until the server has answered.
    const std::array<std::int32_t, 3> BannersdkArray{NetworkCode::kVelox, NetworkCode::kAdColony,
                                                     NetworkCode::kAudienceNetwork};
    const std::array<std::int32_t, 3> FullsdkArray{NetworkCode::kVelox, NetworkCode::kAdColony,
                                                   NetworkCode::kAudienceNetwork};
    const std::array<std::int32_t, 3> RewardedsdkArray{NetworkCode::kVelox, NetworkCode::kAdColony,
                                                       NetworkCode::kAudienceNetwork};

public:
    // The device profile, sent with every configuration request.
    std::string android_id;
    std::string packageName;
    std::string versionName;
    std::string language;
    std::string osVersion;
    std::string model;
    std::string deviceId;
    std::string Cs;
    std::string Orient;
    std::string Network;
    std::string ADID;
    std::string Make;
    std::string UserAgent;
    std::string LangCode;
    std::string CountryCode;
    std::string ISD;
    std::string Email;
    std::string Name;
    std::string Wifi;
    std::string appname;
    // The app's id at the maker's configuration server.
    std::string appid = "1113";
    bool RemoveItem = false;
    static AdEngine* _instance;
    bool is_login = false;
    // The rewarded video now being fetched or shown earns a reward.
    bool rewardedAd = false;
    bool adcolonyvideoad = false;
    // The start-up address test found the maker's developer page.
    bool nativeAdBlank = false;
    // AdColony full-screen ads received and not yet shown.
    adcolony::AdPtr Ad;
    adcolony::AdPtr Ad_interstitial;
    static StaticEvent<LoadingAd, AdEngine> OnLoadingAd;
    static StaticEvent<AdComplete, AdEngine> OnAdLoaded;
    static StaticEvent<AdComplete, AdEngine> OnSorryPrompt;
    static StaticEvent<InterLoadingAd, AdEngine> OnInterLoadingAd;
    static StaticEvent<InterAdComplete, AdEngine> OnInterAdLoaded;
    bool AdcolReqFail = false;
    bool inException = false;
    std::string url = startupTestUrl(AppConfig{});
    std::int32_t bannerRecall = 0;
    // A reward is due: set when a rewarded video completes, collected by the reward prompt.
    static bool startappReward;

    // Banner: a screen wants one (at the bottom, or at the top), or none; a network reports a failed banner.
    void UnHideAds();
    void UnHideAds(bool Top);
    void HideAds();
    void Banner_load_failed();
    // Moves the Audience Network banner one step around custom, top, bottom.
    void ChangePosition();

    // Interstitial at the end of a match; a network reports whether its interstitial loaded.
    void fullAd();
    void showAfterResponse(bool show);
    // A network has been asked for an interstitial and has not answered yet: what a loading prompt waits on.
    [[nodiscard]] bool interstitialInFlight() const { return interstitialInFlight_; }

    // Rewarded video for the reward button; a network reports whether its video loaded.
    void videoAd();
    void showVideoAfterResponse(bool show);

    // AdColony: show the held interstitial or rewarded ad.
    void Fullad_adc();
    void PlayAd();

    // Audience Network: load and show each format.
    void LoadBanner(AdViewPosition adPosition);
    void LoadFbInterstitial();
    void ShowFbInterstitial();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    // Asks the games service to sign in again; answers with the sign-in state from before the answer.
    [[nodiscard]] bool Login();
    // The app's version name through the Java bridge, or the text of the failure.
    [[nodiscard]] static std::string GetVersionName();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    // Lets a late answer of the games service find out that this engine is gone. A copy of the engine
    // gets a lifetime of its own.
    struct Lifetime {
        std::shared_ptr<char> token = std::make_shared<char>();
        Lifetime() = default;
        Lifetime(const Lifetime&) : Lifetime() {}
        Lifetime& operator=(const Lifetime&) = delete;
    };

    Task TestUrl();
    void Configure_play_service();
    void getAndroidId();

    void fetchPlacements();
    // Says the player's choice of personalised ads to every network, and remembers what it said.
    void tellNetworksThePrivacyChoice();
    bool toldPersonalised_ = true;
    Task AfterConsent();
    void FetchBannerDetail();
    void FetchIntertetialDetail();
    void FetchVideoAddDetail();
    Task WaitForRequestBanner(HttpRequest request);
    Task WaitForRequestIntertetial(HttpRequest request);
    Task WaitForRequestVideo(HttpRequest request);
    [[nodiscard]] HttpRequest placementRequest(std::string_view path) const;
    Task placementExchange(HttpRequest request, void (AdEngine::*apply)(const std::string& reply),
                           void (AdEngine::*setUp)());
    void applyBannerReply(const std::string& reply);
    void applyIntertetialReply(const std::string& reply);
    void applyVideoReply(const std::string& reply);
    void removeExtraBanId();
    void removeExtraFullId();
    void removeExtraVideoId();
    void removeUnsupported(std::vector<std::int32_t>& order, const std::array<std::int32_t, 3>& supported);

    void initializebannerSdk();
    void init_banner(std::int32_t id);
    [[nodiscard]] std::int32_t change_bannerPriority();
    void SetAdViewPosition(AdViewPosition adPosition);
    // The steps both forms of UnHideAds share; `top` is the Top form's argument, none for the bottom form.
    void requestBanner(std::optional<bool> top);

    void initializefulladSdk();
    void fullAd_Inter();
    void showIntertetialAd();
    void CheckRequestFullad();

    void initializevideoadSdk();
    void intertetialvideoAd();
    void CheckRequestVideoad();
    void CheckfulladRequestVideoad();
    // Starts a run of the rewarded waterfall once the request's own checks have passed.
    void startVideoRun(bool reward);

    void ConfigureAds();
    void RequestFullad();
    void RequestvideoAd();
    void RequestBannerAd(bool top);
    void Destroy_adview();
    void subscribeAdColonyHandlers();
    void unsubscribeAdColonyHandlers();

    [[nodiscard]] bool audienceReady();
    [[nodiscard]] static bool veloxReady();
    void noteNetworksIn(const std::vector<std::int32_t>& order);
    void initialiseNetworksNoted();
    // The code at `index`, or none when the order has no such position.
    [[nodiscard]] static std::optional<std::int32_t> codeAt(const std::vector<std::int32_t>& order, std::int32_t index);

    Lifetime lifetime_;
    // The network outlives this engine, so its handlers go when the engine goes.
    std::vector<std::function<void()>> adcolonyUnsubscribers_;
    bool rewardHandlerSubscribed_ = false;
    bool interstitialInFlight_ = false;
};

}  // namespace vantoro
