// The whole ad stack on the headless engine, as the start-up scene builds it: the analytics wrapper, the
// Velox manager and the ad engine on one object, the orders the configuration server gave, and the sandbox
// networks behaving as a profile says. The journal interleaves the engine's events with the full-screen
// calls the engine made on the networks, in the order they happened.
#pragma once

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "ads/ad_rig.h"
#include "ads/networks/velox/ads_manager.h"
#include "common/preferences.h"
#include "platform/analytics/analytics.h"
#include "shell/velox_analytics.h"

namespace vantoro::testing {

struct WaterfallSetup {
    std::string banner = "3#4#6";
    std::string interstitial = "3#4#6~1";
    std::string rewarded = "3#4#6";
    SandboxProfile sandbox = {};
    DeviceFacts facts = {};
    AdAccounts accounts = {};
    velox::VeloxSdk* velox = nullptr;  // in place of the sandbox's Velox network
    bool personalisedAds = true;       // the player's stored privacy choice at launch
};

inline SandboxFormatProfile& formatOf(SandboxProfile& profile, AdNetworkKind network, AdFormat format) {
    return profile.networks[static_cast<std::size_t>(network)].formats[static_cast<std::size_t>(format)];
}

inline SandboxInitProfile& initOf(SandboxProfile& profile, AdNetworkKind network) {
    return profile.networks[static_cast<std::size_t>(network)].init;
}

class WaterfallRig {
public:
    explicit WaterfallRig(const WaterfallSetup& setup = {})
        : rig({.facts = setup.facts, .sandbox = setup.sandbox, .accounts = setup.accounts, .velox = setup.velox}) {
        rig.http.setReply(placementUrl(Format::Banner), HttpResult::ok(setup.banner));
        rig.http.setReply(placementUrl(Format::Interstitial), HttpResult::ok(setup.interstitial));
        rig.http.setReply(placementUrl(Format::Rewarded), HttpResult::ok(setup.rewarded));
        // Each rig is a fresh launch, also when one test case builds several.
        AdEngine::is_ADC_Configured = false;
        AdEngine::isRemoveAds = false;
        AdEngine::startappReward = false;
        VeloxAds::AdsManager::isInitializeAds = false;
        if (!setup.personalisedAds) rig.settings.setInt(preferences::kPersonalisedAds, 0);
        subscribe();
        GameObject& object = rig.engine.createObject("tessera_engine");
        object.addComponent<Velox_Analytics>();
        manager = &object.addComponent<VeloxAds::AdsManager>(setup.accounts.veloxAndroidGameId,
                                                             setup.accounts.veloxIosGameId);
        ads = &object.addComponent<AdEngine>();
        // The replies are applied and every network named in them has initialised.
        seconds(1);
    }
    ~WaterfallRig() { unsubscribe(); }
    WaterfallRig(const WaterfallRig&) = delete;
    WaterfallRig& operator=(const WaterfallRig&) = delete;

    AdEngine& engine() { return *ads; }
    SandboxClock& clock() { return rig.networks.clock(); }

    void seconds(double s) { rig.step(static_cast<int>(std::lround(s / AdRig::kFrame))); }

    // Runs until the full-screen ad on screen offers close, closes it and lets its callbacks arrive.
    void watchToTheEnd() {
        ASSERT_TRUE(clock().screenAd()) << "no full-screen ad is on screen";
        seconds(clock().remaining() + AdRig::kFrame);
        ASSERT_TRUE(clock().closeScreenAd());
        rig.step(2);
    }
    void skip() {
        ASSERT_TRUE(clock().skipScreenAd());
        rig.step(2);
    }

    // Events and full-screen calls, e.g. "OnInterLoadingAd", "velox load interstitial",
    // "audience show rewarded (no ad is loaded)".
    [[nodiscard]] std::vector<std::string> journal() const {
        std::vector<std::string> lines;
        const auto& calls = rig.networks.clock().calls();
        std::size_t nextEvent = 0;
        for (std::size_t i = callsAtClear_; i <= calls.size(); ++i) {
            for (; nextEvent < events_.size() && events_[nextEvent].callsBefore <= i; ++nextEvent)
                lines.push_back(events_[nextEvent].name);
            if (i == calls.size()) break;
            const AdRecord& call = calls[i];
            if (!call.format || *call.format == AdFormat::Banner) continue;
            if (call.name != "load" && call.name != "loadAd" && call.name != "requestInterstitial" &&
                call.name != "show")
                continue;
            std::string line =
                std::string(networkName(call.network)) + " " + call.name + " " + std::string(formatName(*call.format));
            if (call.name == "show" && !call.detail.empty()) line += " (" + call.detail + ")";
            lines.push_back(std::move(line));
        }
        return lines;
    }
    void clearJournal() {
        events_.clear();
        callsAtClear_ = rig.networks.clock().calls().size();
    }

    // The analytics texts of the Velox units, in order.
    [[nodiscard]] std::vector<std::string> veloxEvents() const {
        std::vector<std::string> texts;
        for (const auto& e : rig.engine.analytics().events())
            if (e.name == "Velox Ads Callback")
                texts.push_back(std::get<std::string>(*e.params.find("AdUnitID_ANDROID")));
        return texts;
    }

    AdRig rig;
    VeloxAds::AdsManager* manager = nullptr;
    AdEngine* ads = nullptr;

private:
    struct Event {
        std::size_t callsBefore;
        std::string name;
    };
    struct Listener {
        WaterfallRig* rig;
        void note(const char* name) const { rig->events_.push_back({rig->rig.networks.clock().calls().size(), name}); }
        void loading() { note("OnLoadingAd"); }
        void loaded() { note("OnAdLoaded"); }
        void sorry() { note("OnSorryPrompt"); }
        void interLoading() { note("OnInterLoadingAd"); }
        void interLoaded() { note("OnInterAdLoaded"); }
    };

    void subscribe() {
        AdEngine::OnLoadingAd.subscribe({listener_, &Listener::loading});
        AdEngine::OnAdLoaded.subscribe({listener_, &Listener::loaded});
        AdEngine::OnSorryPrompt.subscribe({listener_, &Listener::sorry});
        AdEngine::OnInterLoadingAd.subscribe({listener_, &Listener::interLoading});
        AdEngine::OnInterAdLoaded.subscribe({listener_, &Listener::interLoaded});
    }
    void unsubscribe() {
        AdEngine::OnLoadingAd.unsubscribe({listener_, &Listener::loading});
        AdEngine::OnAdLoaded.unsubscribe({listener_, &Listener::loaded});
        AdEngine::OnSorryPrompt.unsubscribe({listener_, &Listener::sorry});
        AdEngine::OnInterLoadingAd.unsubscribe({listener_, &Listener::interLoading});
        AdEngine::OnInterAdLoaded.unsubscribe({listener_, &Listener::interLoaded});
    }

    Listener listener_{this};
    std::vector<Event> events_;
    std::size_t callsAtClear_ = 0;
};

}  // namespace vantoro::testing
