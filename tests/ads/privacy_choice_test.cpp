// The player's choice of personalised ads: off tells every network, before any of them is set up, that the
// player has not consented, so each set-up and load is made without it, and the configuration exchanges go
// out without the device's id; switched on again, every network hears it at once.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ads/waterfall_rig.h"
#include "common/preferences.h"

namespace vantoro::testing {
namespace {

struct Told {
    int consented = 0;
    int refused = 0;
};

Told privacyCalls(const SandboxClock::Records& calls) {
    Told told;
    for (const AdRecord& r : calls)
        if (r.name == "setPrivacyConsent") (r.consent.value_or(false) ? told.consented : told.refused)++;
    return told;
}

TEST(PrivacyChoice, OffReachesEveryNetworkBeforeItsSetUpAndLeavesTheIdOutOfTheExchanges) {
    for (const bool personalised : {true, false}) {
        SCOPED_TRACE(personalised ? "personalised ads" : "not personalised");
        WaterfallRig w({.personalisedAds = personalised});
        const auto& calls = w.clock().calls();
        ASSERT_FALSE(calls.empty());
        // The first three calls, one to each network, say the choice.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(calls[i].name, "setPrivacyConsent");
            EXPECT_EQ(calls[i].consent, personalised);
        }
        int setUpsAndLoads = 0;
        for (const AdRecord& r : calls) {
            if (!r.consent || r.name == "setPrivacyConsent") continue;
            ++setUpsAndLoads;
            EXPECT_EQ(*r.consent, personalised) << r.name;
        }
        EXPECT_GT(setUpsAndLoads, 0);
        const auto requests = w.rig.placementRequests();
        ASSERT_EQ(requests.size(), 3u);
        for (const HttpRequest& r : requests) {
            const auto id = std::find_if(r.form.begin(), r.form.end(), [](const auto& f) { return f.name == "id"; });
            ASSERT_NE(id, r.form.end()) << "the field stays, as the server expects it";
            EXPECT_EQ(id->value.empty(), !personalised) << r.url;
        }
    }
}

TEST(PrivacyChoice, ASwitchBackIsSaidToEveryNetworkAtOnceAndLoadsAfterItCarryIt) {
    WaterfallRig w({.personalisedAds = false});
    EXPECT_EQ(privacyCalls(w.clock().calls()).refused, 3);
    w.rig.settings.setInt(preferences::kPersonalisedAds, 1);
    w.rig.step();
    EXPECT_EQ(privacyCalls(w.clock().calls()).consented, 3);
    w.engine().fullAd();
    w.seconds(1);
    bool loadedAfter = false;
    for (const AdRecord& r : w.clock().calls())
        if (r.consent && r.name != "setPrivacyConsent" && r.format == AdFormat::Interstitial)
            loadedAfter = loadedAfter || *r.consent;
    EXPECT_TRUE(loadedAfter) << "the interstitial loaded after the switch is personalised";
    w.rig.settings.setInt(preferences::kPersonalisedAds, 0);
    w.rig.step();
    EXPECT_EQ(privacyCalls(w.clock().calls()).refused, 6);
}

}  // namespace
}  // namespace vantoro::testing
