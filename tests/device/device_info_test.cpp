#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/desktop/locale_environment.h"
#include "platform/backends/desktop/system_device_info.h"
#include "platform/backends/sqlite/sqlite_settings.h"
#include "platform/device/device_id.h"
#include "platform/device/fixed_device_info.h"
#include "platform/settings/settings.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(SystemLanguage, IsNamedFromTheLocale) {
    struct Case {
        const char* locale;
        const char* name;
    };
    for (const Case c : {
             // An encoding after "." or a modifier after "@" makes no difference. The territory
             // matters for Chinese, where CN gives the simplified script and TW and HK the
             // traditional one. "english" is Unknown although it begins with "en", so the language
             // code has to match as a whole.
             Case{"en_US.UTF-8", "English"},
             Case{"en_GB", "English"},
             Case{"ja_JP.UTF-8", "Japanese"},
             Case{"ko_KR", "Korean"},
             Case{"ko_KR.eucKR", "Korean"},
             Case{"ru_RU.KOI8-R", "Russian"},
             Case{"fr_CA.UTF-8", "French"},
             Case{"de_DE@euro", "German"},
             Case{"es", "Spanish"},
             Case{"es_MX.UTF-8", "Spanish"},
             Case{"pt_BR", "Portuguese"},
             Case{"pt_PT.UTF-8", "Portuguese"},
             Case{"it_IT", "Italian"},
             Case{"zh_CN.UTF-8", "ChineseSimplified"},
             Case{"zh_TW.UTF-8", "ChineseTraditional"},
             Case{"zh_HK", "ChineseTraditional"},
             Case{"nb_NO.UTF-8", "Norwegian"},
             Case{"tr_TR", "Turkish"},
             Case{"C", "Unknown"},
             Case{"POSIX", "Unknown"},
             Case{"C.UTF-8", "Unknown"},
             Case{"", "Unknown"},
             Case{"xx_YY", "Unknown"},
             Case{"english", "Unknown"},
         }) {
        EXPECT_EQ(languageName(languageFromLocale(c.locale)), c.name) << '"' << c.locale << '"';
    }
}

TEST(SystemLanguage, EveryValueHasANameOfItsOwn) {
    std::set<std::string_view> names;
    // Relies on the values running from 0 without gaps and on Unknown being the last; a value
    // placed after it would go unchecked.
    for (int v = 0; v <= static_cast<int>(SystemLanguage::Unknown); ++v) {
        const auto language = static_cast<SystemLanguage>(v);
        const std::string_view name = languageName(language);
        EXPECT_TRUE(language == SystemLanguage::Unknown || name != "Unknown") << v;
        // insert reports false for a name already seen. The set holds views, so the names must
        // outlive the loop.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

TEST(SystemLanguage, TheMessagesLocaleFollowsTheCLibrarysOrder) {
    struct Case {
        LocaleEnvironment env;
        const char* locale;
    };
    for (const Case& c : {
             // The values stand from strongest to weakest, and an empty one counts as unset and
             // passes the choice to the next.
             Case{{"ja_JP.UTF-8", "de_DE", "fr_FR"}, "ja_JP.UTF-8"},
             Case{{"", "de_DE", "fr_FR"}, "de_DE"},
             Case{{"", "", "fr_FR"}, "fr_FR"},
             Case{{"", "", ""}, ""},
         }) {
        EXPECT_EQ(c.env.messagesLocale(), c.locale);
    }
}

TEST(SystemDeviceInfo, TakesTheLanguageFromTheProcessLocale) {
    MemorySettings settings;
    // Built before the variables change, so the two different answers below show that the locale
    // is read at each call and not kept.
    SystemDeviceInfo device(settings);
    ::setenv("LANG", "en_US.UTF-8", 1);
    ::setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    ::unsetenv("LC_ALL");
    // LC_MESSAGES wins over the English in LANG.
    EXPECT_EQ(device.systemLanguage(), SystemLanguage::Korean);
    ::setenv("LC_ALL", "C", 1);
    // LC_ALL wins over both, and "C" names no language.
    EXPECT_EQ(device.systemLanguage(), SystemLanguage::Unknown);
}

TEST(DeviceId, StaysTheSameAcrossOpensOfTheSameStoreAndDiffersBetweenInstalls) {
    test_support::ScratchDir first;
    test_support::ScratchDir second;
    std::string id;
    {
        // This store closes at the end of the block, so the id found after reopening must have
        // come from disk.
        auto settings = openSettingsStore(first.path().string());
        id = SystemDeviceInfo(*settings).deviceUniqueIdentifier();
    }
    auto reopened = openSettingsStore(first.path().string());
    auto fresh = openSettingsStore(second.path().string());

    EXPECT_TRUE(isDeviceId(id)) << id;
    EXPECT_EQ(SystemDeviceInfo(*reopened).deviceUniqueIdentifier(), id);
    EXPECT_EQ(reopened->getString(kDeviceIdKey), id);
    const std::string other = SystemDeviceInfo(*fresh).deviceUniqueIdentifier();
    EXPECT_TRUE(isDeviceId(other)) << other;
    EXPECT_NE(other, id);
}

TEST(DeviceId, IsARandomVersion4UuidAndADamagedOneIsReplaced) {
    const std::string id = newDeviceId();
    ASSERT_TRUE(isDeviceId(id)) << id;
    // In the 8-4-4-4-12 layout, position 14 opens the third group and holds the version digit.
    EXPECT_EQ(id[14], '4');
    // Position 19 opens the fourth group. Its top two bits are fixed at 10, which leaves 8, 9, a
    // or b.
    EXPECT_THAT(std::string("89ab"), HasSubstr(std::string(1, id[19])));
    // The last two have the right digits but are refused for capitals and for missing hyphens.
    for (const char* bad :
         {"", "not an id", "3F0C9D2E-8A41-4B6F-9C1D-2E7A5B8C0F13", "3f0c9d2e8a414b6f9c1d2e7a5b8c0f13"})
        EXPECT_FALSE(isDeviceId(bad)) << bad;

    MemorySettings settings;
    settings.setString(kDeviceIdKey, "tampered");
    const std::string replaced = storedDeviceId(settings);
    EXPECT_TRUE(isDeviceId(replaced));
    // The new id is written back, otherwise each call would hand out another one.
    EXPECT_EQ(settings.getString(kDeviceIdKey), replaced);
    // A number under the key is treated like a damaged id and also gives way to a valid one.
    settings.setInt(kDeviceIdKey, 7);
    EXPECT_TRUE(isDeviceId(storedDeviceId(settings)));
}

TEST(SystemDeviceInfo, OfflineIsNeverReachable) {
    MemorySettings settings;
    EXPECT_FALSE(SystemDeviceInfo(settings, {.offline = true}).networkReachable());
    // Offline wins even when the run also says the network is reachable.
    EXPECT_FALSE(SystemDeviceInfo(settings, {.offline = true, .reachable = true}).networkReachable());
}

TEST(SystemDeviceInfo, TheRunsReachabilityStandsOverTheInterfaces) {
    MemorySettings settings;
    // A value given here decides alone, so the result does not depend on the network of the
    // machine running the test.
    EXPECT_TRUE(SystemDeviceInfo(settings, {.reachable = true}).networkReachable());
    EXPECT_FALSE(SystemDeviceInfo(settings, {.reachable = false}).networkReachable());
}

TEST(SystemDeviceInfo, OnlyAnUpNonLoopbackInterfaceWithAnAddressCountsAsANetwork) {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    // An entry whose address is neither IPv4 nor IPv6, which must count as having no address.
    sockaddr link{};
    link.sa_family = AF_UNSPEC;
    // Both flags are needed: the "down" case below has IFF_UP without IFF_RUNNING and is not
    // reachable.
    const unsigned up = IFF_UP | IFF_RUNNING;
    // Only the fields the check needs are set; the rest are zero, so ifa_next is null until the
    // nodes are linked.
    auto node = [](const char* name, unsigned flags, sockaddr* address) {
        ifaddrs i{};
        i.ifa_name = const_cast<char*>(name);
        i.ifa_flags = flags;
        i.ifa_addr = address;
        return i;
    };
    struct Case {
        const char* what;
        std::vector<ifaddrs> interfaces;
        bool reachable;
    };
    std::vector<Case> cases = {
        {"nothing", {}, false},
        {"loopback only", {node("lo", up | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4))}, false},
        {"down", {node("eth0", IFF_UP, reinterpret_cast<sockaddr*>(&v4))}, false},
        {"no address", {node("eth0", up, nullptr), node("eth0", up, &link)}, false},
        {"IPv4",
         {node("lo", up | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4)),
          node("wlan0", up, reinterpret_cast<sockaddr*>(&v4))},
         true},
        {"IPv6", {node("eth0", up, reinterpret_cast<sockaddr*>(&v6))}, true},
    };
    for (auto& c : cases) {
        // Linked only now, when the nodes are in their final place, because building the table
        // copies them. Writing i + 1 < size keeps an empty list from wrapping below zero, and the
        // last node keeps its null ifa_next.
        for (std::size_t i = 0; i + 1 < c.interfaces.size(); ++i) c.interfaces[i].ifa_next = &c.interfaces[i + 1];
        EXPECT_EQ(anyNetworkUp(c.interfaces.empty() ? nullptr : c.interfaces.data()), c.reachable) << c.what;
    }
}

TEST(SystemDeviceInfo, TheModelIsTheFirmwaresProductNameOrDesktop) {
    test_support::ScratchDir dir;
    MemorySettings settings;
    const SystemDeviceInfo device(settings, {.firmwareDir = dir.path().string()});
    // There is no product_name file yet, so the fallback is used.
    EXPECT_EQ(device.deviceModel(), "Desktop");
    (void)dir.write("product_name", "  ThinkPad X1 Carbon Gen 9 \n");
    // The spaces and the line break around the name are trimmed, and the file is read anew at each
    // call, since the device was built before it existed.
    EXPECT_EQ(device.deviceModel(), "ThinkPad X1 Carbon Gen 9");
    (void)dir.write("product_name", "To be filled by O.E.M.\n");
    // This filler text names no product, so it counts as no name at all.
    EXPECT_EQ(device.deviceModel(), "Desktop");
}

TEST(SystemDeviceInfo, DescribesTheSystemAndTheProduct) {
    MemorySettings settings;
    const SystemDeviceInfo device(settings);
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    // Only the beginning is fixed, so more text may follow the release.
    EXPECT_THAT(device.operatingSystem(), StartsWith(std::string(name.sysname) + " " + name.release));
    EXPECT_EQ(device.productName(), "Vantoro");
}

TEST(FixedDeviceInfo, ReportsWhatTheTestSets) {
    FixedDeviceInfo device;
    EXPECT_TRUE(device.networkReachable());
    // The facts are read at each call, so a test can change them on a device already in use.
    device.facts.reachable = false;
    device.facts.language = SystemLanguage::Japanese;
    device.facts.uniqueId = "id";
    EXPECT_FALSE(device.networkReachable());
    EXPECT_EQ(languageName(device.systemLanguage()), "Japanese");
    EXPECT_EQ(device.deviceUniqueIdentifier(), "id");
}

}  // namespace
}  // namespace vantoro::testing
