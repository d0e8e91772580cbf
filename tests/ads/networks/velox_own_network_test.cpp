// The Velox adapter over a network of the test's own, reached through the network's interface alone: one
// that answers inside the call, as a network may when it can decide at once. The sandbox always answers
// on a later frame, so only here does a load's answer arrive before the engine's call to load returns.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/waterfall_rig.h"
#include "platform/ads/velox_sdk.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;

class AnsweringAtOnce final : public velox::VeloxSdk {
public:
    bool fills = false;
    std::vector<std::string> calls;

    void setPrivacyConsent(bool) override {}
    void initialize(const std::string&, bool, std::weak_ptr<velox::InitializationListener> listener) override {
        if (const auto l = listener.lock()) l->onInitializationComplete();
    }
    void load(const std::string& unitId, std::weak_ptr<velox::LoadListener> listener) override {
        calls.push_back("load " + unitId);
        const auto l = listener.lock();
        if (!l) return;
        if (fills) {
            l->onAdLoaded(unitId);
        } else {
            l->onAdFailedToLoad(unitId, velox::LoadError::NoFill, "no fill");
        }
    }
    void show(const std::string& unitId, std::weak_ptr<velox::ShowListener>) override {
        calls.push_back("show " + unitId);
    }
    void setBannerAnchor(velox::BannerAnchor) override {}
    void loadBanner(const std::string&, velox::BannerLoadOptions) override {}
    [[nodiscard]] bool isBannerLoaded() const override { return false; }
    void showBanner(const std::string&, velox::BannerShowOptions) override {}
    void hideBanner(bool) override {}
};

TEST(VeloxOwnNetwork, AnAnswerInsideTheLoadCallLeavesTheInterstitialNotedRightly) {
    struct Case {
        const char* what;
        bool fills;
        std::vector<std::string> veloxCalls;
        bool inFlight;  // once fullAd has returned
    };
    const Case cases[] = {
        {"filled: shown at once, nothing left in flight",
         true,
         {"load Interstitial_Android", "show Interstitial_Android"},
         false},
        {"no fill: AdColony, next in the order, is asked and has not answered",
         false,
         {"load Interstitial_Android"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweringAtOnce velox;
        velox.fills = c.fills;
        WaterfallRig rig({.interstitial = "3#4~1", .velox = &velox});
        rig.clearJournal();
        rig.engine().fullAd();
        EXPECT_EQ(velox.calls, c.veloxCalls);
        EXPECT_EQ(rig.engine().interstitialInFlight(), c.inFlight);
        if (c.fills) {
            EXPECT_THAT(rig.journal(), ElementsAre("OnInterLoadingAd", "OnInterAdLoaded"));
            continue;
        }
        rig.seconds(1);
        EXPECT_THAT(rig.journal(), ElementsAre("OnInterLoadingAd", "adcolony requestInterstitial interstitial",
                                               "OnInterAdLoaded", "adcolony show interstitial"));
        EXPECT_FALSE(rig.engine().interstitialInFlight());
    }
}

}  // namespace
}  // namespace vantoro::testing
