/*
 * Checks how the browser's own description of itself becomes the system name, device model and
 * language the game reports. describeDevice reads the user agent string together with client hints
 * and touch points, and browserLanguage maps the first language tag. WebDeviceInfo puts these
 * facts behind one object, keeps a device id in the settings and asks a callback about the
 * network.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/web/user_agent.h"
#include "platform/backends/web/web_device_info.h"
#include "platform/device/device_id.h"

namespace vantoro::testing {
namespace {

TEST(UserAgent, SystemAndModelFromWhatBrowsersSay) {
    struct Case {
        BrowserFacts facts;
        DeviceDescription expected;
    };
    // Client hints win over the string, so Android 10 with a hint of 14.0.0 becomes "Android 14".
    // The model "K" is a fixed filler in reduced strings and gives the general "Android device".
    // An iPad may call itself a Macintosh; touch points tell it from a real Mac, and its version
    // then comes from "Version/17.1", not from the 10_15_7 beside it. Underscores in a version
    // become dots, and an empty string gives "Unknown" for both parts.
    const std::vector<Case> cases = {
        {{.userAgent = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Chrome/119.0.0.0 Mobile Safari/537.36"},
         {"Android 14", "Pixel 8"}},
        // Chrome's reduced string, with the real facts in its client hints.
        {{.userAgent = "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
                       "Mobile Safari/537.36",
          .hintPlatform = "Android",
          .hintPlatformVersion = "14.0.0",
          .hintModel = "SM-S911B"},
         {"Android 14", "SM-S911B"}},
        {{.userAgent = "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 Chrome/120.0.0.0 Mobile Safari/537.36"},
         {"Android 10", "Android device"}},
        {{.userAgent = "Mozilla/5.0 (Linux; U; Android 4.4.2; en-us; SM-T530 Build/KOT49H) AppleWebKit/534.30"},
         {"Android 4.4.2", "SM-T530"}},
        {{.userAgent = "Mozilla/5.0 (Android 14; Mobile; rv:121.0) Gecko/121.0 Firefox/121.0"},
         {"Android 14", "Android device"}},
        {{.userAgent = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_2_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
                       "Gecko) Version/17.2 Mobile/15E148 Safari/604.1"},
         {"iOS 17.2.1", "iPhone"}},
        {{.userAgent = "Mozilla/5.0 (iPad; CPU OS 16_6 like Mac OS X) AppleWebKit/605.1.15 Version/16.6 Mobile/15E148"},
         {"iPadOS 16.6", "iPad"}},
        {{.userAgent = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
                       "Version/17.1 Safari/605.1.15",
          .maxTouchPoints = 5},
         {"iPadOS 17.1", "iPad"}},
        {{.userAgent = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 Version/17.1 Safari"},
         {"macOS 10.15.7", "Desktop"}},
        {{.userAgent = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) HeadlessChrome/120.0 "
                       "Safari/537.36"},
         {"Linux x86_64", "Desktop"}},
        {{.userAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/120.0.0.0 Safari/537.36"},
         {"Windows NT 10.0", "Desktop"}},
        {{.userAgent = "Mozilla/5.0 (X11; CrOS x86_64 14541.0.0) AppleWebKit/537.36 Chrome/120.0.0.0 Safari/537.36"},
         {"ChromeOS", "Chromebook"}},
        {{.userAgent = ""}, {"Unknown", "Unknown"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facts.userAgent);
        EXPECT_EQ(describeDevice(c.facts), c.expected);
    }
}

TEST(UserAgent, TheLanguageIsTheFirstOneThePlayerReads) {
    struct Case {
        std::vector<std::string> languages;
        SystemLanguage expected;
    };
    // Only the first tag counts: "tlh" gives Unknown although "en" follows. For Chinese, the
    // script Hant or the region TW means traditional, while CN or a bare "zh" means simplified.
    const std::vector<Case> cases = {
        {{"de-DE", "en-US"}, SystemLanguage::German},
        {{"pt-BR"}, SystemLanguage::Portuguese},
        {{"zh-TW"}, SystemLanguage::ChineseTraditional},
        {{"zh-Hant-HK"}, SystemLanguage::ChineseTraditional},
        {{"zh-CN", "en"}, SystemLanguage::ChineseSimplified},
        {{"zh"}, SystemLanguage::ChineseSimplified},
        {{"tlh", "en"}, SystemLanguage::Unknown},
        {{}, SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        // front() on an empty list is undefined behaviour, and the last case has no languages.
        SCOPED_TRACE(c.languages.empty() ? "none" : c.languages.front());
        EXPECT_EQ(browserLanguage(c.languages), c.expected);
    }
}

TEST(WebDeviceInfo, TheIdIsMadeOnceAndKeptInTheSettingsAndReachabilityAskedEachTime) {
    MemorySettings settings;
    // Captured by reference below, so changing it later changes what the callback answers.
    bool online = true;
    WebDeviceInfo info(settings, {.userAgent = "Mozilla/5.0 (Linux; Android 14; Pixel 8)", .languages = {"ja-JP"}},
                       [&] { return online; });
    // The first request makes the id and stores it, so the settings must hold the same text
    // afterwards and a second request must return it again.
    const std::string id = info.deviceUniqueIdentifier();
    EXPECT_TRUE(isDeviceId(id));
    EXPECT_EQ(settings.getString(kDeviceIdKey), id);
    EXPECT_EQ(info.deviceUniqueIdentifier(), id);
    EXPECT_EQ(info.systemLanguage(), SystemLanguage::Japanese);
    EXPECT_EQ(info.productName(), "Vantoro");
    EXPECT_TRUE(info.networkReachable());
    // Flipped after one answer has been given: a result remembered from the first call would still
    // say reachable.
    online = false;
    EXPECT_FALSE(info.networkReachable());
}

}  // namespace
}  // namespace vantoro::testing
