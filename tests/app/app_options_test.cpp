#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_options.h"

using namespace vantoro;

namespace {
ParseResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vantoro");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(AppOptions, ReadsTheAutomationFlags) {
    const auto r = parse({"--headless", "--seed", "7", "--fixed-dt", "0.02", "--size", "1280x720", "--scene", "game",
                          "--players", "2", "--names", "Ann,Zoë", "--frames", "10", "--screenshot", "a.png"});
    ASSERT_TRUE(r.options);
    const AppOptions& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.size, (Size{1280, 720}));
    EXPECT_EQ(o.scene, "game");
    EXPECT_EQ(o.players, 2);
    ASSERT_TRUE(o.names);
    EXPECT_EQ((*o.names)[1], "Zoë");
    EXPECT_EQ(o.frames, 10u);
}

TEST(AppOptions, NamesMayBeEmpty) {
    const auto r = parse({"--names", ","});
    ASSERT_TRUE(r.options);
    EXPECT_EQ((*r.options->names)[0], "");
    EXPECT_EQ((*r.options->names)[1], "");
}

TEST(AppOptions, BadArgumentsExitWithTwo) {
    const std::vector<std::vector<const char*>> cases = {
        {"--size", "800"},    {"--size", "0x480"}, {"--size", "800x-1"}, {"--size", "99999x2"},
        {"--size", "12x12x"}, {"--players", "3"},  {"--names", "solo"},  {"--seed", "abc"},
        {"--fixed-dt", "0"},  {"--frames", "-4"},  {"--bogus"},          {"--scene"},
    };
    for (const auto& c : cases) {
        const auto r = parse(c);
        EXPECT_FALSE(r.options) << c[0] << " " << (c.size() > 1 ? c[1] : "");
        EXPECT_EQ(r.exitCode, 2) << c[0];
    }
}

// A run says outright whether a network is up, so what it does never hangs on the machine it runs on.
TEST(AppOptions, ReachabilityIsSetForTheRun) {
    struct Case {
        std::vector<const char*> args;
        const char* env;  // VANTORO_REACHABLE; null: unset
        int exitCode;
        std::optional<bool> reachable;
    };
    const Case cases[] = {
        {{}, nullptr, 0, std::nullopt},
        {{"--reachable", "yes"}, nullptr, 0, true},
        {{"--reachable", "no"}, nullptr, 0, false},
        {{}, "no", 0, false},
        {{"--reachable", "yes"}, "no", 0, true},
        {{"--reachable", "maybe"}, nullptr, 2, std::nullopt},
        {{"--reachable", "Yes"}, nullptr, 2, std::nullopt},
        {{}, "1", 2, std::nullopt},
        {{"--reachable"}, nullptr, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.args.empty() ? "" : c.args.back()) << " env " << (c.env ? c.env : "-"));
        if (c.env) ::setenv("VANTORO_REACHABLE", c.env, 1);
        const auto r = parse(c.args);
        ::unsetenv("VANTORO_REACHABLE");
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.exitCode == 0) EXPECT_EQ(r.options->reachable, c.reachable);
    }
    const auto offline = parse({"--offline", "--reachable", "yes"});
    ASSERT_TRUE(offline.options);
    EXPECT_TRUE(offline.options->offline);
}

TEST(AppOptions, SizeParsing) {
    EXPECT_EQ(parseSize("1x1"), (Size{1, 1}));
    EXPECT_EQ(parseSize("480x800"), (Size{480, 800}));
    EXPECT_FALSE(parseSize("x480"));
    EXPECT_FALSE(parseSize("800x"));
    EXPECT_FALSE(parseSize(" 800x480"));
}

TEST(AppOptions, TheConfigurationServerIsHttpsOrLoopback) {
    struct Case {
        const char* given;
        const char* base;  // empty: refused
    };
    const Case cases[] = {
        {"config.example.com", "https://config.example.com"},
        {"https://config.example.com/ignored/path", "https://config.example.com"},
        {"https://config.example.com:8443", "https://config.example.com:8443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:9", "http://localhost:9"},
        {"http://config.example.com", ""},
        {"http://127.0.0.1.evil.example", ""},
        {"ftp://config.example.com", ""},
        {"https://a b", ""},
        {"https://host/'$(reboot)'", "https://host"},
    };
    for (const auto& c : cases) {
        const auto base = baseUrl(c.given);
        EXPECT_EQ(base.value_or(""), c.base) << c.given;
    }
    EXPECT_EQ(parse({"--config-url", "http://config.example.com"}).exitCode, 2);
    EXPECT_EQ(parse({"--web-url", "https://we b"}).exitCode, 2);
    const auto r = parse({"--web-url", "https://maker.example/x", "--store-host", "store.example"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->config.webHost, "maker.example");
    EXPECT_EQ(r.options->config.storeHost, "store.example");
}

// The studio's ad accounts come from config.json; a file that gets them wrong stops the run with a message
// rather than sending another app's ids to the networks.
TEST(AppOptions, TheAdAccountsComeFromTheConfigFile) {
    struct Case {
        const char* json;
        int exitCode;
        const char* zone;  // the interstitial zone afterwards
    };
    const Case cases[] = {
        {R"({})", 0, "vz9b3e51a0c47d28f6e1"},
        {R"({"adAccounts": {"adcolonyInterstitialZone": "vz0123456789abcdef01"}})", 0, "vz0123456789abcdef01"},
        {R"({"adAccounts": {"adcolonyZone": "vz0123456789abcdef01"}})", 2, ""},
        {R"({"adAccounts": {"veloxAndroidGameId": 5183402}})", 2, ""},
        {R"({"adAccounts": []})", 2, ""},
    };
    const auto dir = std::filesystem::temp_directory_path() / ("vantoro-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "vantoro");
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::ofstream(dir / "vantoro" / "config.json") << c.json;
        const auto r = parse({"--headless", "--language", "japenese", "--ads-sandbox", "ads.json"});
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.exitCode != 0) continue;
        ASSERT_TRUE(r.options);
        EXPECT_EQ(r.options->config.adAccounts.adcolonyInterstitialZone, c.zone);
        EXPECT_EQ(r.options->language, "japenese");
        EXPECT_EQ(r.options->adsSandbox, "ads.json");
    }
    ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}
