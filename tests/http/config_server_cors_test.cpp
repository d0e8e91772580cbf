// The configuration server's answers to browsers: pages of the listed origins may read them, preflights
// included; any other origin gets the same answers without leave to read them, and its preflight a 403.
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config_server.h"
#include "http/loopback.h"
#include "http/running_config_server.h"
#include "server_main.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

// Checks which origins get CORS fields from a running configuration server, and which origin lists
// the configuration parser accepts. The server tests start a RunningServer from JSON built on
// kOrders and send requests through ask(), which reduces each reply to an Answer. One varies
// origin, method and path; the other swaps the configuration of a live server and repeats its two
// requests. The last test needs no server: it hands JSON to parseServerConfig and reads the
// ConfigError text.
constexpr auto kListed = "http://127.0.0.1:8080";
constexpr auto kAlsoListed = "https://play.example.com";

// Members without the enclosing braces, so that a test can add allowedOrigins, or leave it out,
// before closing the object.
const std::string kOrders = R"("banner": [4, 6, 3], "interstitial": [3, 4, 6], "interstitialMode": 2, "rewarded": [6])";
const std::string kWithOrigins =
    "{" + kOrders + R"(, "allowedOrigins": [")" + kListed + R"(", ")" + kAlsoListed + R"("]})";

enum class Ask { Get, Post, Preflight };

struct Answer {
    int status = 0;
    std::string body;
    httplib::Headers headers;

    // A missing field and an empty one both come back as empty text, so expecting "" below covers
    // absence.
    [[nodiscard]] std::string field(const char* name) const {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// An empty origin sends no Origin field at all. A request that gets no reply yields status 0,
// which matches no expected status and so fails the test.
Answer ask(int port, Ask how, const std::string& path, const std::string& origin) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!origin.empty()) headers.emplace("Origin", origin);
    if (how == Ask::Preflight) {
        headers.emplace("Access-Control-Request-Method", "POST");
        headers.emplace("Access-Control-Request-Headers", "content-type");
    }
    httplib::Result result = how == Ask::Get ? client.Get(path, headers)
                             : how == Ask::Post
                                 ? client.Post(path, headers, "id=x&AppId=1113", "application/x-www-form-urlencoded")
                                 : client.Options(path, headers);
    if (!result) return {};
    return {result->status, result->body, result->headers};
}

TEST(ConfigServerCors, OnlyAListedOriginMayReadTheAnswersOrPassThePreflight) {
    RunningServer running(kWithOrigins);
    struct Case {
        Ask how;
        const char* path;
        const char* origin;
        int status;
        const char* body;
        const char* allowedOrigin;  // empty: no CORS fields at all
    };
    // An origin must match a listed one whole and case for case: another port, a longer host that
    // begins with the listed text and an upper-case scheme all go without the field. A listed
    // origin gets it on a 404 too, so its page can read the error. A null body is not compared,
    // while "" demands an empty one.
    for (const Case c : {
             Case{Ask::Post, "/sdk/banner.aspx", kListed, 200, "4#6#3", kListed},
             Case{Ask::Post, "/sdk/inter.aspx", kAlsoListed, 200, "3#4#6~2", kAlsoListed},
             Case{Ask::Get, "/android/jsads1.aspx", kListed, 200, nullptr, kListed},
             Case{Ask::Post, "/sdk/reward.aspx", "http://127.0.0.1:8081", 200, "6", ""},
             Case{Ask::Post, "/sdk/reward.aspx", "http://127.0.0.1:8080.evil.test", 200, "6", ""},
             Case{Ask::Post, "/sdk/reward.aspx", "HTTP://127.0.0.1:8080", 200, "6", ""},
             Case{Ask::Post, "/sdk/reward.aspx", "null", 200, "6", ""},
             Case{Ask::Post, "/sdk/reward.aspx", "", 200, "6", ""},
             Case{Ask::Post, "/sdk/nothing.aspx", kListed, 404, nullptr, kListed},
             Case{Ask::Preflight, "/sdk/banner.aspx", kListed, 204, "", kListed},
             Case{Ask::Preflight, "/links/friendlink.aspx", kAlsoListed, 204, "", kAlsoListed},
             Case{Ask::Preflight, "/sdk/banner.aspx", "https://play.example.org", 403, nullptr, ""},
             Case{Ask::Preflight, "/sdk/banner.aspx", "", 403, nullptr, ""},
             Case{Ask::Preflight, "/sdk/nothing.aspx", kListed, 404, nullptr, kListed},
         }) {
        SCOPED_TRACE(std::string(c.path) + " from " + c.origin);
        const Answer answer = ask(running.port(), c.how, c.path, c.origin);
        EXPECT_EQ(answer.status, c.status);
        if (c.body) {
            EXPECT_EQ(answer.body, c.body);
        }
        EXPECT_EQ(answer.field("Access-Control-Allow-Origin"), c.allowedOrigin);
        // Vary tells caches that the answer depends on the Origin sent, so a copy made for one
        // origin is not handed to another.
        EXPECT_EQ(answer.field("Vary"), *c.allowedOrigin ? "Origin" : "");
        EXPECT_EQ(answer.field("Access-Control-Allow-Credentials"), "");
        // These fields go with a 204 alone; a listed origin's 404 names the origin but grants no
        // methods or headers. Max-Age lets a browser reuse the permission for 600 seconds, or ten
        // minutes.
        const bool passed = c.how == Ask::Preflight && c.status == 204;
        EXPECT_EQ(answer.field("Access-Control-Allow-Methods"), passed ? "GET, POST" : "");
        EXPECT_EQ(answer.field("Access-Control-Allow-Headers"), passed ? "Content-Type" : "");
        EXPECT_EQ(answer.field("Access-Control-Max-Age"), passed ? "600" : "");
    }
    EXPECT_THAT(running.lines(), ::testing::Contains(HasSubstr("OPTIONS /sdk/banner.aspx 403")));
}

TEST(ConfigServerCors, NoOriginIsListedByDefaultAndAReloadListsThem) {
    RunningServer running("{" + kOrders + "}");
    EXPECT_EQ(ask(running.port(), Ask::Preflight, "/sdk/banner.aspx", kListed).status, 403);
    EXPECT_EQ(ask(running.port(), Ask::Post, "/sdk/banner.aspx", kListed).field("Access-Control-Allow-Origin"), "");

    test_support::ScratchDir dir;
    const std::string file = dir.write("config.json", kWithOrigins).string();
    std::ostringstream err;
    ASSERT_TRUE(reloadConfig(running.server(), file, err)) << err.str();

    // The server is still the one that answered 403 above, so the new list takes effect without a
    // restart.
    EXPECT_EQ(ask(running.port(), Ask::Preflight, "/sdk/banner.aspx", kListed).status, 204);
    EXPECT_EQ(ask(running.port(), Ask::Post, "/sdk/banner.aspx", kListed).field("Access-Control-Allow-Origin"),
              kListed);
}

TEST(ServerConfig, AnAllowedOriginThatNoBrowserWouldSendIsRefusedByName) {
    // Each entry is spliced in as raw JSON, so its quotes belong to it and 8080 is a bare number.
    // An origin is a scheme, a host and an optional port, so even a lone trailing slash is too
    // much. Browsers write the host in lower case and leave out the default ports, 80 for http and
    // 443 for https. Port 65536 is one past the highest.
    for (const char* entry : {
             R"("*")",
             R"("null")",
             R"("")",
             R"("play.example.com")",
             R"("ftp://play.example.com")",
             R"("https://play.example.com/")",
             R"("https://play.example.com/game")",
             R"("https://Play.Example.com")",
             R"("https://play.example.com:443")",
             R"("http://127.0.0.1:80")",
             R"("http://127.0.0.1:")",
             R"("http://127.0.0.1:08080")",
             R"("http://127.0.0.1:65536")",
             R"("https://*.example.com")",
             R"("https://.example.com")",
             R"("https://user@example.com")",
             R"("http://[::1")",
             R"(8080)",
         }) {
        SCOPED_TRACE(entry);
        try {
            (void)parseServerConfig("{" + kOrders + R"(, "allowedOrigins": ["https://ok.test", )" + entry + "]}");
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            // The entry follows a good one, so a single bad entry refuses the whole list, and the
            // message must show it as the JSON has it.
            EXPECT_THAT(e.what(), HasSubstr(std::string("\"allowedOrigins\" holds ") + entry));
        }
    }
    try {
        (void)parseServerConfig("{" + kOrders + R"(, "allowedOrigins": "https://ok.test"})");
        ADD_FAILURE() << "a bare text accepted";
    } catch (const ConfigError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"allowedOrigins\" must be a list of origins"));
    }
    // Accepted forms include a bracketed IPv6 address, a host without a dot and a port other than
    // the scheme's default.
    const ServerConfig config = parseServerConfig(
        "{" + kOrders +
        R"(, "allowedOrigins": ["https://play.example.com", "http://127.0.0.1:8080", "http://[::1]:9000",
                                 "http://localhost", "https://a-b.example.com:8443"]})");
    EXPECT_THAT(config.allowedOrigins, ::testing::SizeIs(5));
}

}  // namespace
}  // namespace vantoro::testing
