#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config_server.h"
#include "http/loopback.h"
#include "http/running_config_server.h"
#include "platform/backends/curl/curl_http_client.h"
#include "server_main.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

constexpr auto kSample = R"({
  "banner": [4, 6, 3],
  "interstitial": [3, 4, 6],
  "interstitialMode": 2,
  "rewarded": [6],
  "storeHost": "store.test",
  "developer": "Tessera",
  "apps": { "1113": "vezod.iravar.vtr" }
})";

constexpr auto kDeviceId = "3f0c9d2e-8a41-4b6f-9c1d-2e7a5b8c0f13";

Form profile(const std::string& deviceId = kDeviceId) {
    return {{"id", deviceId},     {"AppId", "1113"},      {"appver", "1.0"},      {"osver", "Linux 6.1"},
            {"model", "Desktop"}, {"appname", "Vantoro"}, {"language", "English"}};
}

HttpResult fetch(HttpClient& client, HttpRequest request) {
    auto call = client.send(std::move(request));
    EXPECT_TRUE(pollUntilDone(client, {call}));
    return call->result();
}

TEST(ConfigServer, AnswersEachPathAsTheGameExpects) {
    RunningServer running(kSample);
    CurlHttpClient client;
    struct Case {
        HttpMethod method;
        const char* path;
        const char* reply;
    };
    for (const Case c :
         {Case{HttpMethod::Post, "/sdk/banner.aspx", "4#6#3"}, Case{HttpMethod::Post, "/sdk/inter.aspx", "3#4#6~2"},
          Case{HttpMethod::Post, "/sdk/reward.aspx", "6"},
          Case{HttpMethod::Get, "/android/jsads1.aspx", "https://store.test/store/apps/developer?id=Tessera"}}) {
        SCOPED_TRACE(c.path);
        const auto request = c.method == HttpMethod::Post ? HttpRequest::post(running.url(c.path), profile())
                                                          : HttpRequest::get(running.url(c.path));
        const HttpResult result = fetch(client, request);
        EXPECT_TRUE(result.success) << result.error;
        EXPECT_EQ(result.body, c.reply);
    }
    for (const char* path : {"/sdk/bannerXaspx", "/sdk/banner.aspx/more", "/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fetch(client, HttpRequest::post(running.url(path), profile())).status, 404);
    }
}

TEST(ConfigServer, TheFriendLinkLeadsToTheAppsStorePage) {
    RunningServer running(kSample);
    httplib::Client client("127.0.0.1", running.port());

    const auto known = client.Get("/links/friendlink.aspx?id=1113");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->status, 302);
    EXPECT_EQ(known->get_header_value("Location"), "https://store.test/store/apps/details?id=vezod.iravar.vtr");
    EXPECT_THAT(known->body, HasSubstr("href=\"https://store.test/store/apps/details?id=vezod.iravar.vtr\""));

    for (const char* unknown : {"/links/friendlink.aspx?id=9999", "/links/friendlink.aspx"}) {
        const auto res = client.Get(unknown);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << unknown;
        EXPECT_THAT(res->body, HasSubstr("<html>"));
    }
}

TEST(ConfigServer, LogsOneLinePerRequestWithTheDeviceIdOnlyAsASaltedHash) {
    RunningServer running(kSample);
    CurlHttpClient client;
    const std::string otherId = "0a1b2c3d-0000-4000-8000-00000000beef";

    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/banner.aspx"), profile())).success);
    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/inter.aspx"), profile())).success);
    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/reward.aspx"), profile(otherId))).success);
    ASSERT_TRUE(fetch(client, HttpRequest::get(running.url("/android/jsads1.aspx"))).success);

    const auto lines = running.lines();
    ASSERT_THAT(lines, SizeIs(4));
    const std::string mark = running.server().deviceMark(kDeviceId);
    EXPECT_THAT(mark, SizeIs(12));
    EXPECT_NE(mark, running.server().deviceMark(otherId));
    EXPECT_EQ(lines[0], "POST /sdk/banner.aspx 200 app=1113 appver=1.0 device=" + mark + " reply=\"4#6#3\"");
    EXPECT_THAT(lines[1], HasSubstr("device=" + mark));
    EXPECT_THAT(lines[2], HasSubstr("device=" + running.server().deviceMark(otherId)));
    EXPECT_EQ(lines[3], "GET /android/jsads1.aspx 200");
    for (const auto& line : lines) {
        EXPECT_THAT(line, AllOf(Not(HasSubstr(kDeviceId)), Not(HasSubstr(otherId)), Not(HasSubstr("3f0c9d2e"))));
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST(ConfigServer, ALogLineCannotBeSplitOrBloatedByWhatTheCallerSends) {
    RunningServer running(kSample);
    CurlHttpClient client;
    Form form = profile();
    form[2].value = "1.0\nPOST /sdk/banner.aspx 200 forged\"" + std::string(500, 'x');

    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/banner.aspx"), form)).success);

    const auto lines = running.lines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_LT(lines[0].size(), 250u);
}

TEST(ConfigServer, ServesHttpsWithTheGivenCertificate) {
    TestCertificates certificates;
    const auto cert = certificates.issue("config", "DNS:localhost,IP:127.0.0.1");
    RunningServer running(kSample, TlsFiles{cert.certFile, cert.keyFile});
    CurlHttpClient client({.caFile = certificates.caFile()});

    const HttpResult result = fetch(client, HttpRequest::post(running.url("/sdk/inter.aspx"), profile()));

    EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.body, "3#4#6~2");
}

TEST(ServerConfig, ABadFileIsRefusedWithAMessageThatNamesTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case c : {
             Case{"{", "not valid JSON"},
             Case{R"({"interstitialMode": 1e400})", "not valid JSON"},
             Case{"[3, 4, 6]", "one JSON object"},
             Case{R"({"banner": [3], "interstitial": [3], "interstitialMode": 1})", "\"rewarded\" is missing"},
             Case{R"({"banner": "3#4", "interstitial": [3], "rewarded": [3], "interstitialMode": 1})",
                  "\"banner\" must be a list"},
             Case{R"({"banner": [3, 4.5], "interstitial": [3], "rewarded": [3], "interstitialMode": 1})",
                  "\"banner\" holds 4.5"},
             Case{R"({"banner": [3], "interstitial": [3, 4294967296], "rewarded": [3], "interstitialMode": 1})",
                  "\"interstitial\" holds 4294967296"},
             Case{R"({"banner": [3], "interstitial": [3], "rewarded": [3], "interstitialMode": "1"})",
                  "\"interstitialMode\" must be a 32-bit whole number"},
             Case{R"({"banner": [3], "interstitial": [3], "rewarded": [3]})", "\"interstitialMode\" is missing"},
             Case{R"({"banner": [3], "interstitial": [3], "rewarded": [3], "interstitalMode": 1})",
                  "unknown key \"interstitalMode\""},
             Case{R"({"banner": [3], "interstitial": [3], "rewarded": [3], "interstitialMode": 1,
                      "storeHost": "https://store.test/"})",
                  "\"storeHost\" must be a bare host name"},
             Case{R"({"banner": [3], "interstitial": [3], "rewarded": [3], "interstitialMode": 1,
                      "apps": {"1113": "not a package"}})",
                  "package id of \"1113\""},
         }) {
        SCOPED_TRACE(c.json);
        try {
            (void)parseServerConfig(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(ServerConfig, EmptyOrdersAndOtherCodesAreTheMakersToChoose) {
    const ServerConfig config =
        parseServerConfig(R"({"banner": [], "interstitial": [7, -1], "rewarded": [0], "interstitialMode": 0})");
    EXPECT_EQ(orderReply(config.banner), "");
    EXPECT_EQ(interstitialReply(config.interstitial, config.interstitialMode), "7#-1~0");
    EXPECT_EQ(developerPage(config), "https://play.google.com/store/apps/developer?id=Tessera");
    EXPECT_EQ(config.apps.at("1113"), "vezod.iravar.vtr");
}

TEST(ConfigServerCommandLine, RefusesABadConfigFileOrHalfATlsPairBeforeListening) {
    test_support::ScratchDir dir;
    const std::string bad = dir.write("bad.json", R"({"banner": [3]})").string();
    const std::string good = dir.write("good.json", kSample).string();
    const std::string notPem = dir.write("cert.pem", "not a certificate").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    for (const Case& c : {
             Case{{"--config", bad, "--port", "0"}, 2, bad + ": \"interstitial\" is missing"},
             Case{{"--config", dir.path().string() + "/none.json"}, 2, "none.json: cannot be read"},
             Case{{"--config", good, "--tls-cert", notPem}, 2, "--tls-cert and --tls-key go together"},
             Case{{"--config", good, "--tls-cert", notPem, "--tls-key", notPem}, 2, "cannot be used"},
             Case{{"--port", "0"}, 2, "--config is required"},
             Case{{"--config", good, "--port", "70000"}, 2, "--port"},
         }) {
        std::vector<const char*> argv{"vantoro-config-server"};
        for (const auto& a : c.args) argv.push_back(a.c_str());
        std::ostringstream out;
        std::ostringstream err;
        SCOPED_TRACE(c.message);
        EXPECT_EQ(runConfigServer(static_cast<int>(argv.size()), argv.data(), out, err), c.exitCode);
        EXPECT_THAT(err.str(), HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace vantoro::testing
