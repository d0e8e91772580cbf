#include "ads/core/ad_engine.h"

#include <algorithm>
#include <exception>

#include "ads/networks/constants.h"
#include "ads/prompts/ad_co_video_ad_calling.h"
#include "common/preferences.h"
#include "platform/ads/ad_networks.h"
#include "platform/device/device_info.h"
#include "platform/device/system_language.h"
#include "platform/engine/engine.h"
#include "platform/http/http_wait.h"
#include "platform/java/java_bridge.h"
#include "platform/services/games_service.h"
#include "platform/services/system_services.h"

namespace vantoro {

namespace {

constexpr std::string_view kDeveloperPagePath = "/store/apps/developer?id=";
constexpr std::string_view kDeveloperName = "Tessera";

// The running activity, read from the engine's player class.
ScopedJavaRef currentActivity(JavaBridge& java) {
    const ScopedJavaRef player = java.findClass(AdEngine::kPlayerClass);
    return java.staticField<ScopedJavaRef>(player.get(), "currentActivity");
}

}  // namespace

AdEngine* AdEngine::_instance = nullptr;
bool AdEngine::is_ADC_Configured = false;
bool AdEngine::isRemoveAds = false;
bool AdEngine::startappReward = false;
StaticEvent<AdEngine::LoadingAd, AdEngine> AdEngine::OnLoadingAd;
StaticEvent<AdEngine::AdComplete, AdEngine> AdEngine::OnAdLoaded;
StaticEvent<AdEngine::AdComplete, AdEngine> AdEngine::OnSorryPrompt;
StaticEvent<AdEngine::InterLoadingAd, AdEngine> AdEngine::OnInterLoadingAd;
StaticEvent<AdEngine::InterAdComplete, AdEngine> AdEngine::OnInterAdLoaded;

std::string AdEngine::startupTestUrl(const AppConfig& config) { return config.webAddress(kTestUrlPath); }

void AdEngine::onCreate() {
    Constants::useAccount(engine().config().adAccounts);
    startTask(TestUrl(), "TestUrl");
    _instance = this;
    is_starter = true;
    Configure_play_service();
    // Gathered now, so the profile is complete before the first configuration request is built.
    getAndroidId();
}

void AdEngine::onStart() {
    // Before any network is set up, so none personalises against the player's choice.
    tellNetworksThePrivacyChoice();
    videoadPriority.assign(RewardedsdkArray.begin(), RewardedsdkArray.end());
    fulladPriority.assign(FullsdkArray.begin(), FullsdkArray.end());
    bannerPriority.assign(BannersdkArray.begin(), BannersdkArray.end());
    engine().system().setSleepTimeout(SystemServices::kNeverSleep);
    // The exchanges carry the device's id and profile: on a first launch they wait for the player's consent
    // and start in the frame it is given, as they start here once it is stored.
    if (preferences::consentPending(engine().settings())) {
        startTask(AfterConsent(), "AfterConsent");
        return;
    }
    fetchPlacements();
}

void AdEngine::fetchPlacements() {
    FetchBannerDetail();
    FetchIntertetialDetail();
    FetchVideoAddDetail();
}

Task AdEngine::AfterConsent() {
    co_await waitUntil([this] { return !preferences::consentPending(engine().settings()); });
    fetchPlacements();
}

// The reward button shows wherever an ad engine runs to back it.
void AdEngine::onUpdate() {
    AdCoVideoAdCalling::is_reward_btn = true;
    if (preferences::personalisedAds(engine().settings()) != toldPersonalised_) tellNetworksThePrivacyChoice();
}

void AdEngine::tellNetworksThePrivacyChoice() {
    toldPersonalised_ = preferences::personalisedAds(engine().settings());
    AdNetworks& networks = engine().ads();
    networks.velox().setPrivacyConsent(toldPersonalised_);
    networks.adcolony().setPrivacyConsent(toldPersonalised_);
    networks.audience().setPrivacyConsent(toldPersonalised_);
}

void AdEngine::onDestroy() {
    if (interstitialAd) interstitialAd->dispose();
    if (rewardedVideoAd) rewardedVideoAd->dispose();
    unsubscribeAdColonyHandlers();
    // Callers skip their requests while no engine exists, so the field must never name one that is gone.
    if (_instance == this) _instance = nullptr;
}

Task AdEngine::TestUrl() {
    const HttpResult reply = co_await waitForRequest(engine().http().send(HttpRequest::get(url)));
    // Without a reply text there is nothing to compare, and the test is not repeated.
    if (!reply.success) co_return;
    nativeAdBlank = reply.body == engine().config().storeAddress(kDeveloperPagePath) + std::string(kDeveloperName);
}

void AdEngine::Configure_play_service() {
    try {
        engine().games().authenticate([alive = std::weak_ptr(lifetime_.token), this](bool success) {
            if (success && !alive.expired()) is_login = true;
        });
    } catch (const std::exception&) {
        // Playing goes on without the games service.
    }
}

bool AdEngine::Login() {
    engine().games().authenticate([alive = std::weak_ptr(lifetime_.token), this](bool success) {
        if (!alive.expired()) is_login = success;
    });
    return is_login;
}

void AdEngine::getAndroidId() {
    // The first step that fails ends the profile; what is not filled by then goes out empty.
    try {
        JavaBridge& java = engine().java();
        const ScopedJavaRef activity = currentActivity(java);
        const auto resolver = java.call<ScopedJavaRef>(activity.get(), "getContentResolver");
        const ScopedJavaRef secure = java.findClass("android.provider.Settings$Secure");
        const auto packageManager = java.call<ScopedJavaRef>(activity.get(), "getPackageManager");
        android_id =
            java.callStatic<std::string>(secure.get(), "getString", {resolver.get(), std::string("android_id")});
        packageName = java.call<std::string>(activity.get(), "getPackageName");
        const auto packageInfo = java.call<ScopedJavaRef>(packageManager.get(), "getPackageInfo", {packageName, 0});
        static_cast<void>(java.field<int>(packageInfo.get(), "versionCode"));
        versionName = java.field<std::string>(packageInfo.get(), "versionName");
        DeviceInfo& device = engine().device();
        language = std::string(languageName(device.systemLanguage()));
        osVersion = device.operatingSystem();
        model = device.deviceModel();
        deviceId = device.deviceUniqueIdentifier();
        appname = device.productName();
    } catch (const std::exception&) {
        // Swallowed: the profile is only ever sent, never shown.
    }
}

// The interstitial and rewarded set-ups share these flags; each uses what it has just computed.
void AdEngine::noteNetworksIn(const std::vector<std::int32_t>& order) {
    const auto holds = [&order](std::int32_t code) {
        return std::find(order.begin(), order.end(), code) != order.end();
    };
    adCol = holds(NetworkCode::kAdColony);
    facebook = holds(NetworkCode::kAudienceNetwork);
    applovin = holds(7);
    veloxad = holds(NetworkCode::kVelox);
}

std::optional<std::int32_t> AdEngine::codeAt(const std::vector<std::int32_t>& order, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= order.size()) return std::nullopt;
    return order[static_cast<std::size_t>(index)];
}

std::string AdEngine::GetVersionName() {
    if (!_instance) return "no ad engine is running, so there is no Java bridge to ask";
    try {
        JavaBridge& java = _instance->engine().java();
        const ScopedJavaRef activity = currentActivity(java);
        const auto packageManager = java.call<ScopedJavaRef>(activity.get(), "getPackageManager");
        const auto name = java.call<std::string>(activity.get(), "getPackageName");
        const auto packageInfo = java.call<ScopedJavaRef>(packageManager.get(), "getPackageInfo", {name, 0});
        return java.field<std::string>(packageInfo.get(), "versionName");
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace vantoro
