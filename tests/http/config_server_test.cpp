/*
 * Drives a configuration server over loopback sockets and checks both the bytes it returns and the
 * lines it logs; the file parser, the read deadlines and the command line are also called
 * directly. Most tests build a RunningServer from kSample, send a request and compare the reply
 * with text derived from that sample. Well-formed traffic goes through fetch and an HTTP client,
 * while malformed, partial or held-open traffic goes through RawConnection or overTls. Log checks
 * read running.lines(), or linesPast where the line may come after the client has seen the close.
 * The read deadline tests replace time with a clock they set by hand.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include "config_server.h"
#include "http/loopback.h"
#include "http/received_bytes.h"
#include "http/running_config_server.h"
#include "platform/backends/curl/curl_http_client.h"
#include "read_deadlines.h"
#include "server_main.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

// Expected replies across the tests are worked out from these values: banner gives "4#6#3", and
// interstitial with its mode gives "3#4#6~2". The store host differs from the default that the
// ServerConfig test expects, so a reply naming store.test shows that the setting was used. A
// change here must be carried into those strings.
constexpr auto kSample = R"({
  "banner": [4, 6, 3],
  "interstitial": [3, 4, 6],
  "interstitialMode": 2,
  "rewarded": [6],
  "storeHost": "store.test",
  "developer": "Tessera",
  "apps": { "1113": "vezod.iravar.vtr" }
})";

// The log test also looks for the first group of this id as a literal, so the two must change
// together.
constexpr auto kDeviceId = "3f0c9d2e-8a41-4b6f-9c1d-2e7a5b8c0f13";

// The order of the fields matters: the log line test replaces the value at index 2, which must
// stay appver.
Form profile(const std::string& deviceId = kDeviceId) {
    return {{"id", deviceId},     {"AppId", "1113"},      {"appver", "1.0"},      {"osver", "Linux 6.1"},
            {"model", "Desktop"}, {"appname", "Vantoro"}, {"language", "English"}};
}

// Sends one request and polls the client until the call is done, so the result is read after
// completion. The check is an EXPECT because an ASSERT returns without a value and cannot stand in
// a function that returns one; a call that did not finish fails the test but still yields its
// result.
HttpResult fetch(HttpClient& client, HttpRequest request) {
    auto call = client.send(std::move(request));
    EXPECT_TRUE(pollUntilDone(client, {call}));
    return call->result();
}

// A bare TCP client on loopback, for what a real HTTP client would never send: half a head, a POST
// without a length, a connection from a second loopback address.
class RawConnection {
public:
    // Binds before connecting so that the server sees the chosen source address, which is what its
    // cap per address counts. The local port is left at zero, so the system picks a free one. A
    // server that refuses by closing right after accepting still lets connect succeed, so a
    // refusal shows up in the reads and not here.
    explicit RawConnection(int port, const char* from = "127.0.0.1") : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{.sin_family = AF_INET};
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof(local)), 0);
        EXPECT_EQ(connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof(server)), 0);
        // A server that never answers fails the test instead of holding it.
        const timeval patience{.tv_sec = 5, .tv_usec = 0};
        // On a timeout recv returns -1 rather than 0, so the reading loops stop while
        // closedByServer() stays false. That is how a silent server is told from one that hung up.
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    }
    // The object owns its descriptor and cannot be copied or moved, which is why tests that hold
    // several keep them behind unique_ptr.
    ~RawConnection() { close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // The server may already have closed the connection, and without MSG_NOSIGNAL such a write
    // would raise SIGPIPE and end the whole test process. The result is dropped because the tests
    // judge by what they read back.
    void send(std::string_view bytes) { (void)::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Everything until the server closes the connection.
    [[nodiscard]] std::string untilClosed() {
        // The loop also ends on a timeout or a reset, so the text alone does not prove a close; a
        // caller that needs that proof asks closedByServer() afterwards.
        std::string in;
        char buffer[4096];
        for (auto got = receive(buffer, sizeof(buffer)); got > 0; got = receive(buffer, sizeof(buffer)))
            in.append(buffer, static_cast<std::size_t>(got));
        return in;
    }
    // One whole reply, or what came before the server closed the connection: empty when it sent nothing.
    [[nodiscard]] std::string reply() {
        // A read may take in bytes beyond the first reply. They are returned with it and not kept
        // for a later call, so this suits connections with one request outstanding.
        std::string in;
        while (!complete(in)) {
            char buffer[4096];
            const auto got = receive(buffer, sizeof(buffer));
            if (got <= 0) break;
            in.append(buffer, static_cast<std::size_t>(got));
        }
        return in;
    }

    // True once the server has closed the connection, as against a reply that never came.
    [[nodiscard]] bool closedByServer() const { return closedByServer_; }

private:
    // Only an orderly end of stream, a recv of 0, counts as a close; errors and timeouts do not.
    // Once set, the flag stays set.
    ssize_t receive(char* buffer, std::size_t size) {
        const auto got = recv(fd_, buffer, size, 0);
        closedByServer_ = closedByServer_ || got == 0;
        return got;
    }
    // Tells whether the head and the announced body have both arrived. With a head that says
    // "Content-Length: 5", the text must reach 5 bytes past the blank line, so "4#6" is not yet
    // enough and "4#6#3" is.
    static bool complete(const std::string& in) {
        const auto headEnd = in.find("\r\n\r\n");
        if (headEnd == std::string::npos) return false;
        const auto length = in.find("Content-Length: ");
        // A missing length gives npos, which is larger than headEnd, so the body counts as empty;
        // the same comparison ignores the words if they occur inside the body. The 16 skips
        // "Content-Length: ", and stoul stops at the carriage return.
        const std::size_t body = length < headEnd ? std::stoul(in.substr(length + 16)) : 0;
        return in.size() >= headEnd + 4 + body;
    }

    int fd_;
    bool closedByServer_ = false;
};

// Needs a reply with a complete head, since the 4 is added to the position of the blank line and
// means nothing when there is none.
std::string bodyOf(const std::string& reply) { return reply.substr(reply.find("\r\n\r\n") + 4); }

// Asks for no close, so under HTTP/1.1 the connection stays open after the reply. The connection
// cap test and the tests that send a second request behind this one depend on that.
constexpr std::string_view kAddressTest = "GET /android/jsads1.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// Stops inside a header name, so the server has no end of head to act on and must keep waiting.
constexpr std::string_view kHalfAHead = "POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Ty";
// A whole head, and one byte of the 16 KiB body it announces.
constexpr std::string_view kABodyBegun =
    "POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 16384\r\n\r\nA";

// The log's lines once it holds more than `count`, within a bounded wait: the library may log a refusal
// as it closes the connection, just after the client sees the close.
std::vector<std::string> linesPast(RunningServer& running, std::size_t count) {
    // Waits at most 2000 sleeps of a millisecond, then returns whatever is there, so a missing
    // line fails the caller's own check instead of hanging. Pass the number of lines logged before
    // the request.
    for (int i = 0; i < 2000 && running.lines().size() <= count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return running.lines();
}

// Asks each path for its reply through a real client, then makes sure that near misses of those
// paths are not served.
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
    // The first path would match if the dot were taken as a pattern's "any character", the second
    // if a prefix were enough. Both must be 404.
    for (const char* path : {"/sdk/bannerXaspx", "/sdk/banner.aspx/more", "/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fetch(client, HttpRequest::post(running.url(path), profile())).status, 404);
    }
}

TEST(ConfigServer, TheFriendLinkLeadsToTheAppsStorePage) {
    RunningServer running(kSample);
    // This client does not follow redirects unless told to, so the 302 and its Location can be
    // checked without any request reaching store.test.
    httplib::Client client("127.0.0.1", running.port());

    const auto known = client.Get("/links/friendlink.aspx?id=1113");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->status, 302);
    EXPECT_EQ(known->get_header_value("Location"), "https://store.test/store/apps/details?id=vezod.iravar.vtr");
    EXPECT_THAT(known->body, HasSubstr("href=\"https://store.test/store/apps/details?id=vezod.iravar.vtr\""));

    // An id that is not in the sample's apps and a request with no id at all get the same answer:
    // a 404 that still carries an HTML page.
    for (const char* unknown : {"/links/friendlink.aspx?id=9999", "/links/friendlink.aspx"}) {
        const auto res = client.Get(unknown);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << unknown;
        EXPECT_THAT(res->body, HasSubstr("<html>"));
    }
}

// Two requests from one device must share a mark, and a second device must get another, so that
// the log can tell devices apart without holding their ids.
TEST(ConfigServer, LogsOneLinePerRequestWithTheDeviceIdOnlyAsASaltedHash) {
    RunningServer running(kSample);
    CurlHttpClient client;
    const std::string otherId = "0a1b2c3d-0000-4000-8000-00000000beef";

    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/banner.aspx"), profile())).success);
    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/inter.aspx"), profile())).success);
    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/reward.aspx"), profile(otherId))).success);
    ASSERT_TRUE(fetch(client, HttpRequest::get(running.url("/android/jsads1.aspx"))).success);

    const auto lines = running.lines();
    // The lines are read without waiting, so the server has to log a served request before the
    // client can see its reply as complete.
    ASSERT_THAT(lines, SizeIs(4));
    // The mark is asked of the running server instead of being written out as a constant, and the
    // expected log lines are built from it.
    const std::string mark = running.server().deviceMark(kDeviceId);
    EXPECT_THAT(mark, SizeIs(12));
    EXPECT_NE(mark, running.server().deviceMark(otherId));
    EXPECT_EQ(lines[0], "POST /sdk/banner.aspx 200 app=1113 appver=1.0 device=" + mark + " reply=\"4#6#3\"");
    EXPECT_THAT(lines[1], HasSubstr("device=" + mark));
    EXPECT_THAT(lines[2], HasSubstr("device=" + running.server().deviceMark(otherId)));
    // A GET carries no form, so its line ends at the status, with no app, device or reply.
    EXPECT_EQ(lines[3], "GET /android/jsads1.aspx 200");
    for (const auto& line : lines) {
        // The first group of the id is looked for by itself as well, so a shortened id in the log
        // fails too.
        EXPECT_THAT(line, AllOf(Not(HasSubstr(kDeviceId)), Not(HasSubstr(otherId)), Not(HasSubstr("3f0c9d2e"))));
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST(ConfigServer, ALogLineCannotBeSplitOrBloatedByWhatTheCallerSends) {
    RunningServer running(kSample);
    CurlHttpClient client;
    Form form = profile();
    // Puts a line break, a forged entry, a quote and 500 more characters into appver, a field that
    // the log line repeats.
    form[2].value = "1.0\nPOST /sdk/banner.aspx 200 forged\"" + std::string(500, 'x');

    ASSERT_TRUE(fetch(client, HttpRequest::post(running.url("/sdk/banner.aspx"), form)).success);

    const auto lines = running.lines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    // The value sent is over 500 characters by itself, so a line under 250 can only come from
    // cutting it short.
    EXPECT_LT(lines[0].size(), 250u);
}

TEST(ConfigServer, ServesHttpsWithTheGivenCertificate) {
    // Declared before the server and so destroyed after it, which keeps the certificate object
    // alive for as long as the server runs.
    TestCertificates certificates;
    const auto cert = certificates.issue("config", "DNS:localhost,IP:127.0.0.1");
    RunningServer running(kSample, TlsFiles{cert.certFile, cert.keyFile});
    CurlHttpClient client({.caFile = certificates.caFile()});

    const HttpResult result = fetch(client, HttpRequest::post(running.url("/sdk/inter.aspx"), profile()));

    EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.body, "3#4#6~2");
}

// Bytes that are not a TLS handshake give the server no request to answer, so it closes in
// silence. Its log line has dashes where the method and path would stand.
TEST(ConfigServer, PlainHttpOnTheTlsPortIsClosedUnansweredWithOneLogLine) {
    TestCertificates certificates;
    const auto cert = certificates.issue("config", "DNS:localhost,IP:127.0.0.1");
    RunningServer running(kSample, TlsFiles{cert.certFile, cert.keyFile});
    RawConnection connection(running.port());

    connection.send(kAddressTest);

    EXPECT_EQ(connection.untilClosed(), "");
    EXPECT_TRUE(connection.closedByServer());
    EXPECT_THAT(linesPast(running, 0), ::testing::ElementsAre("- - 400"));
}

// A request with neither a length nor a transfer coding has no body under HTTP/1.1, so the server
// must not wait for one. The form is then empty: app and appver are logged as nothing and the
// device as a dash, yet the banner order is still served.
TEST(ConfigServer, APostWithoutALengthHasAnEmptyBodyAndIsAnsweredAtOnce) {
    RunningServer running(kSample);
    RawConnection connection(running.port());

    connection.send(
        "POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n\r\n");
    const std::string reply = connection.reply();

    EXPECT_THAT(reply, ::testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(bodyOf(reply), "4#6#3");
    EXPECT_THAT(running.lines(),
                ::testing::ElementsAre("POST /sdk/banner.aspx 200 app= appver= device=- reply=\"4#6#3\""));
}

// The cases run in order against one server, and each depends on the one before. The first sets
// the banner to "6", the next two are refused and must still show "6", and the last proves that a
// refusal does not block a later reload.
TEST(ConfigServer, AReloadServesTheNewFileAndABadOneLeavesTheRunningConfiguration) {
    RunningServer running(kSample);
    test_support::ScratchDir dir;
    CurlHttpClient client;
    // Asks the server over HTTP each time, so the check covers what clients are served and not
    // just what reloadConfig returned.
    const auto banner = [&] {
        return fetch(client, HttpRequest::post(running.url("/sdk/banner.aspx"), profile())).body;
    };
    const std::string file = dir.write("config.json", kSample).string();
    struct Case {
        const char* json;
        bool loaded;
        const char* message;
        const char* banner;
    };
    for (const Case c : {
             Case{R"({"banner": [6], "interstitial": [4], "rewarded": [3], "interstitialMode": 0})", true, "reloaded",
                  "6"},
             Case{R"({"banner": [3], "interstitial": [4]})", false, "kept the running configuration, since ", "6"},
             Case{"{", false, "not valid JSON", "6"},
             Case{R"({"banner": [4, 3], "interstitial": [4], "rewarded": [3], "interstitialMode": 1})", true,
                  "reloaded", "4#3"},
         }) {
        SCOPED_TRACE(c.json);
        (void)dir.write("config.json", c.json);
        std::ostringstream err;
        EXPECT_EQ(reloadConfig(running.server(), file, err), c.loaded);
        EXPECT_THAT(err.str(), HasSubstr(c.message));
        EXPECT_EQ(banner(), c.banner);
    }
}

// Fills a server with clients that stall in the head, then another with clients that stall in the
// body, and expects an ordinary request to succeed while all of them are still connected.
TEST(ConfigServerUnderSlowClients, HeadsOrBodiesThatNeverCompleteHoldNoOneElseUp) {
    for (const std::string_view slowStart : {kHalfAHead, kABodyBegun}) {
        SCOPED_TRACE(slowStart);
        RunningServer running(kSample);
        // More than a thread-per-connection server keeps threads for, fewer than one address may hold.
        constexpr int kHeld = 24;
        // Declared after the server, so these connections are closed before it is torn down.
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < kHeld; ++i) {
            held.push_back(std::make_unique<RawConnection>(running.port()));
            held.back()->send(slowStart);
        }
        CurlHttpClient client;

        const HttpResult result = fetch(client, HttpRequest::post(running.url("/sdk/banner.aspx"), profile()));

        EXPECT_TRUE(result.success) << result.error;
        EXPECT_EQ(result.body, "4#6#3");
    }
}

// Sets the deadline under test to zero and the others that could fire to an hour, so that a cut
// can come from that deadline alone. In the first case the head never completes, so the body
// deadline does not come into play.
TEST(ConfigServerUnderSlowClients, AHeadOrABodyPastItsDeadlineIsCutOffWithoutAReply) {
    struct Case {
        std::string_view sent;
        ServerLimits limits;
    };
    constexpr auto kNever = std::chrono::hours(1);
    for (const Case& c : {
             Case{kHalfAHead, {.headDeadline = std::chrono::milliseconds(0), .idleTimeout = kNever}},
             Case{kABodyBegun,
                  {.headDeadline = kNever, .bodyDeadline = std::chrono::milliseconds(0), .idleTimeout = kNever}},
         }) {
        SCOPED_TRACE(c.sent);
        RunningServer running(kSample, std::nullopt, c.limits);
        RawConnection slow(running.port());

        slow.send(c.sent);

        EXPECT_EQ(slow.reply(), "");
        // Needed beside the empty reply, which a read timeout would also give; the flag shows that
        // the server ended the connection.
        EXPECT_TRUE(slow.closedByServer());
        EXPECT_THAT(running.lines(), SizeIs(0));
    }
}

TEST(ConfigServerUnderSlowClients, AnAddressPastItsConnectionCapIsRefusedAndOthersAreNot) {
    constexpr unsigned kCap = 4;
    RunningServer running(kSample, std::nullopt, {.connectionsPerAddress = kCap});
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (unsigned i = 0; i < kCap; ++i) {
        kept.push_back(std::make_unique<RawConnection>(running.port()));
        kept.back()->send(kAddressTest);
        // Waiting for each reply makes sure that the server has taken in and counted the
        // connection before the next one arrives. The connection then stays open and keeps its
        // place under the cap.
        ASSERT_THAT(kept.back()->reply(), ::testing::StartsWith("HTTP/1.1 200")) << i;
    }

    RawConnection extra(running.port());
    extra.send(kAddressTest);
    RawConnection neighbour(running.port(), "127.0.0.2");
    neighbour.send(kAddressTest);

    EXPECT_EQ(extra.reply(), "");
    EXPECT_THAT(neighbour.reply(), ::testing::StartsWith("HTTP/1.1 200"));
}

TEST(ConfigServerUnderSlowClients, TheConnectionLimitStaysBelowTheDescriptorLimit) {
    struct Case {
        std::uint64_t files;
        unsigned connections;
    };
    // The rows pin the edges of the rule. 1024 files give 896 connections, 128 fewer; 256 give
    // 128, which is both 128 fewer and half; 100 give 50, where only half fits. Large limits stop
    // at kMaxConnections, and RLIM_INFINITY, a huge number, must not wrap when narrowed to
    // unsigned.
    for (const Case c : {Case{1024, 896}, Case{256, 128}, Case{100, 50}, Case{10'128, kMaxConnections},
                         Case{1'048'576, kMaxConnections}, Case{RLIM_INFINITY, kMaxConnections}}) {
        SCOPED_TRACE(c.files);
        EXPECT_EQ(connectionCapacity(c.files), c.connections);
    }
}

// Status lines in what came back (no body this server sends holds one): two for one request mean a head
// sent twice.
int statusLines(const std::string& replies) {
    // Counts by searching on from one character past each match, and gives 0 for an empty reply.
    int count = 0;
    for (std::size_t at = replies.find("HTTP/1.1 "); at != std::string::npos; at = replies.find("HTTP/1.1 ", at + 1))
        ++count;
    return count;
}

// Runs a table of raw requests past one server, some sound and most malformed, and checks the
// status, the number of replies and the exact log line for each. The server is shared, so a
// refused request must not disturb those after it.
TEST(ConfigServerStrictParsing, EachRawRequestGetsOneAnswerAndOneLogLine) {
    struct Case {
        const char* name;
        // A std::string and not a C string, because some requests hold NUL bytes, which would end
        // a C string early.
        std::string sent;
        const char* statusLine;  // empty: closed without a reply
        std::string logLine;
    };
    // Ends after the Host line without the blank line, so each case adds its own fields and closes
    // the head itself.
    const std::string post = "POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\n";
    // Refusals come with two kinds of log line. Here the method and path are known and the form
    // fields are empty; the "- - 400" kind names neither.
    const std::string refusedPost = "POST /sdk/banner.aspx 400 app= appver= device=- reply=\"\"";
    const std::string get = "GET /android/jsads1.aspx";
    // Literals with a NUL in them are built with an explicit length for the same reason. The
    // length cases include 2^64, one more than 64 bits can hold, and 16385, one more than the body
    // size that the slow client tests announce. Bytes outside printable ASCII, quotes and
    // backslashes must reach the log as \x escapes.
    const std::vector<Case> cases{
        {"sound", get + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200", get + " 200"},
        {"HTTP/1.0 without Host", get + " HTTP/1.0\r\n\r\n", "HTTP/1.1 200", get + " 200"},
        {"the same length twice", post + "Content-Length: 0\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200",
         "POST /sdk/banner.aspx 200 app= appver= device=- reply=\"4#6#3\""},
        {"bytes outside ASCII", "GET /\xc3\xa9\x1b[31m\"\\ HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404",
         R"(GET /\xc3\xa9\x1b[31m\x22\x5c 404)"},
        {"a raw NUL in the path", get + std::string("\0.txt", 5) + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400",
         get + " 400"},
        {"an encoded NUL in the path", get + "%00.txt HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400", get + " 400"},
        {"two lengths", post + "Content-Length: 0\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 400", refusedPost},
        {"a space before a colon", post + "Content-Length : 5\r\n\r\nhello", "HTTP/1.1 400", refusedPost},
        {"HTTP/1.1 without Host", get + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400", get + " 400"},
        {"two hosts", get + " HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", "HTTP/1.1 400", get + " 400"},
        {"a length and chunks", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400", refusedPost},
        {"another transfer coding", post + "Transfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 400", refusedPost},
        {"a body too large", post + "Content-Length: 16385\r\n\r\n", "HTTP/1.1 413",
         "POST /sdk/banner.aspx 413 app= appver= device=- reply=\"\""},
        {"length -1", post + "Content-Length: -1\r\n\r\n", "HTTP/1.1 400", "- - 400"},
        {"length in hex", post + "Content-Length: 0x10\r\n\r\n", "HTTP/1.1 400", "- - 400"},
        {"length +5", post + "Content-Length: +5\r\n\r\nhello", "HTTP/1.1 400", "- - 400"},
        {"length 2^64", post + "Content-Length: 18446744073709551616\r\n\r\n", "HTTP/1.1 400", "- - 400"},
        {"a 40 000 byte field", get + " HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(40'000, 'b') + "\r\n\r\n",
         "HTTP/1.1 431", "- - 431"},
        {"HTTP/2.0", "GET / HTTP/2.0\r\nHost: x\r\n\r\n", "HTTP/1.1 505", "- - 505"},
        {"a TLS hello",
         std::string("\x16\x03\x01\x00\x7a\x01\x00\x00\x76\x03\x03", 11) + std::string(64, '\0') + "\r\n\r\n", "",
         socketsCountBytes() ? "- - 400" : ""},
    };
    RunningServer running(kSample);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the connection opens, so that exactly one further line can be put down to
        // this case.
        const std::size_t logged = running.lines().size();
        RawConnection connection(running.port());

        connection.send(c.sent);
        // Connections answered with 200 or 404 stay open, so reading stops at the announced
        // length. The others are read until the close, which also catches a second status line
        // sent after the first.
        const std::string reply =
            std::string_view(c.statusLine) == "HTTP/1.1 200" || std::string_view(c.statusLine) == "HTTP/1.1 404"
                ? connection.reply()
                : connection.untilClosed();

        // "HTTP/1.1 " is 9 characters, so the search for a space starts at the code and "HTTP/1.1
        // 400 Bad Request" is cut to "HTTP/1.1 400". An empty reply finds no space and stays
        // empty, which matches the case that expects none.
        EXPECT_EQ(reply.substr(0, reply.find(' ', 9)), c.statusLine);
        EXPECT_LE(statusLines(reply), 1) << reply;
        // Applies to the last case when socketsCountBytes() is false. Being last, it has no
        // successor whose line count a late entry could upset.
        if (c.logLine.empty()) continue;
        const auto lines = linesPast(running, logged);
        // An ASSERT, because the next check reads the last line and must not run on an empty list.
        ASSERT_THAT(lines, SizeIs(logged + 1));
        EXPECT_EQ(lines.back(), c.logLine);
    }
}

// Sends two requests in one write. The first is served and the second refused, so exactly two
// status lines must come back; a third would mean that "hello" was read as another request or that
// the refusal was sent twice.
TEST(ConfigServerStrictParsing, ABadLengthAfterAServedRequestOnTheSameConnectionGetsOne400) {
    RunningServer running(kSample);
    RawConnection connection(running.port());

    connection.send(std::string(kAddressTest) +
                    "POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: +5\r\n\r\nhello");
    const std::string replies = connection.untilClosed();

    EXPECT_THAT(replies, ::testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(statusLines(replies), 2) << replies;
    EXPECT_THAT(replies,
                ::testing::EndsWith("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"));
    // Waits for the second line, the refusal, because the client may see the close before it is
    // logged.
    EXPECT_THAT(linesPast(running, 1), ::testing::ElementsAre("GET /android/jsads1.aspx 200", "- - 400"));
}

TEST(ConfigServerStrictParsing, ABadLengthIsAnsweredOnItsOwnConnectionWhileAnotherHeadComesInParts) {
    // One serving thread, so that both heads are in the hands of the same one.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first processor this process is allowed to use; processor 0 may be outside its
    // set, and asking for it alone would then fail.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &all)) continue;
        CPU_SET(cpu, &one);
        break;
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    // A new thread inherits the affinity of the thread that creates it, so threads started by this
    // constructor keep to the single processor. The server must therefore be built between the two
    // sched_setaffinity calls, the second of which frees the test thread again.
    RunningServer running(kSample);
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    RawConnection bad(running.port());
    RawConnection parted(running.port());

    // The parts are interleaved on purpose. When the bad length arrives, the other connection's
    // head is the one begun last, so a refusal tied to the thread's latest head instead of its own
    // connection would reach the wrong client. The other head is completed afterwards and must
    // still be served.
    bad.send("POST /sdk/banner.aspx HTTP/1.1\r\n");
    parted.send("POST /sdk/banner.aspx HTTP/1.1\r\n");
    bad.send("Host: x\r\nContent-Length: +5\r\n\r\nhello");
    const std::string refused = bad.untilClosed();
    parted.send("Host: x\r\nContent-Length: 0\r\n\r\n");

    EXPECT_EQ(statusLines(refused), 1) << refused;
    EXPECT_THAT(refused, ::testing::StartsWith("HTTP/1.1 400"));
    EXPECT_EQ(bodyOf(parted.reply()), "4#6#3");
}

// What the server sends back over TLS for `request`, until it closes the connection. The certificate goes
// unchecked: what is tested is the framing of the reply.
std::string overTls(int port, std::string_view request) {
    // The context is declared before the SSL object, so it is released after it.
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    const timeval patience{.tv_sec = 5, .tv_usec = 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    std::string in;
    const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(context.get()), SSL_free);
    // Each step runs only if the one before it worked. A failed connection or handshake leaves the
    // result empty, which the caller's check of the first status line reports.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) == 0 &&
        SSL_set_fd(tls.get(), fd) == 1 && SSL_connect(tls.get()) == 1 &&
        SSL_write(tls.get(), request.data(), static_cast<int>(request.size())) > 0) {
        char buffer[4096];
        for (int got = SSL_read(tls.get(), buffer, sizeof(buffer)); got > 0;
             got = SSL_read(tls.get(), buffer, sizeof(buffer)))
            in.append(buffer, static_cast<std::size_t>(got));
    }
    // SSL_set_fd does not hand the descriptor over to the SSL object, so it has to be closed here.
    close(fd);
    return in;
}

// Expects the same replies and log lines as the plain connection test for the same two requests,
// so the two tests should change together.
TEST(ConfigServerStrictParsing, OverTlsABadLengthGetsOne400Too) {
    TestCertificates certificates;
    const auto cert = certificates.issue("config", "DNS:localhost,IP:127.0.0.1");
    RunningServer running(kSample, TlsFiles{cert.certFile, cert.keyFile});

    const std::string replies =
        overTls(running.port(), std::string(kAddressTest) +
                                    "POST /sdk/banner.aspx HTTP/1.1\r\nHost: x\r\nContent-Length: +5\r\n\r\nhello");

    EXPECT_THAT(replies, ::testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(statusLines(replies), 2) << replies;
    EXPECT_THAT(replies,
                ::testing::EndsWith("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"));
    EXPECT_THAT(linesPast(running, 1), ::testing::ElementsAre("GET /android/jsads1.aspx 200", "- - 400"));
}

// A clock the test moves by hand, and the far ends of socket pairs the deadlines cut.
class ReadDeadlinesTest : public ::testing::Test {
protected:
    // The near end is handed to ReadDeadlines, and the far end is where the test watches for the
    // cut.
    struct Pair {
        int near = -1;
        int far = -1;
    };

    // The fixture owns both ends, so a deadline may end the traffic on the near one but must not
    // close it, or the number would be closed twice. The members outlive this body, so a test has
    // to stop the sweeping before it finishes.
    ~ReadDeadlinesTest() override {
        for (const Pair& pair : pairs_) {
            close(pair.near);
            close(pair.far);
        }
    }
    // The reference points into a vector and may dangle after the next call, so tests copy the
    // pair.
    Pair& pair() {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        return pairs_.emplace_back(Pair{ends[0], ends[1]});
    }
    void at(int seconds) { seconds_ = seconds; }
    // Blocks until the far end sees the end of the stream, so the test needs no guess about how
    // soon a sweep follows a move of the clock.
    static bool cut(const Pair& pair) {
        char byte = 0;
        return recv(pair.far, &byte, 1, 0) == 0;
    }
    // EAGAIN means that there is nothing to read but the stream has not ended; a cut stream would
    // give 0. It looks once without waiting, so it says most right after a cut() has shown that a
    // sweep took place at the current time.
    static bool open(const Pair& pair) {
        char byte = 0;
        return recv(pair.far, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }

    // Atomic because the sweeping reads the clock while the test thread is blocked in cut().
    // Declared before deadlines_, whose clock reads it, so it is ready first and destroyed last.
    std::atomic<int> seconds_ = 0;
    ReadDeadlines deadlines_{{std::chrono::seconds(10), std::chrono::seconds(10)},
                             [this] { return std::chrono::steady_clock::time_point(std::chrono::seconds(seconds_)); }};

private:
    std::vector<Pair> pairs_;
};

// All four connections open at 0 with 10 seconds for the head. One never completes it, one
// completes only the head at 5, one has its whole request in at 5 and gets no reply, and one is
// replied to at 8. Their limits are then 10, 15, none and 18.
TEST_F(ReadDeadlinesTest, AHeadOrABodyIsCutWhenLateAsAWholeAndARequestInHandNever) {
    const Pair lateHead = pair();
    const Pair lateBody = pair();
    const Pair inHand = pair();
    const Pair keptAlive = pair();
    ReadDeadlines::Slot* lateHeadSlot = deadlines_.opened(lateHead.near);
    ReadDeadlines::Slot* lateBodySlot = deadlines_.opened(lateBody.near);
    ReadDeadlines::Slot* inHandSlot = deadlines_.opened(inHand.near);
    ReadDeadlines::Slot* keptAliveSlot = deadlines_.opened(keptAlive.near);
    at(5);
    deadlines_.headComplete(lateBodySlot);
    deadlines_.headComplete(inHandSlot);
    deadlines_.bodyComplete(inHandSlot);
    deadlines_.headComplete(keptAliveSlot);
    deadlines_.bodyComplete(keptAliveSlot);
    at(8);
    deadlines_.replied(keptAliveSlot);
    // Sweeping starts once every slot is in its intended state, at 8, before the earliest limit at
    // 10.
    deadlines_.startSweeping();

    // Past 10, so the late head goes. The late body has until 15 and the kept-alive connection
    // until 18, so both must still be open.
    at(11);
    EXPECT_TRUE(cut(lateHead));
    EXPECT_TRUE(open(lateBody)) << "its body has 10 s from the end of its head";
    EXPECT_TRUE(open(keptAlive));
    at(16);
    EXPECT_TRUE(cut(lateBody));
    // The reply at 8 started a fresh 10 seconds for the next head, so 19 is past that limit. The
    // request still in hand has had no deadline since its body completed.
    at(19);
    EXPECT_TRUE(cut(keptAlive));
    EXPECT_TRUE(open(inHand));

    // Sweeping stops before the slots are given back, so no sweep can meet one of them or a
    // descriptor that the fixture is about to close.
    deadlines_.stopSweeping();
    for (auto* slot : {lateHeadSlot, lateBodySlot, inHandSlot, keptAliveSlot}) deadlines_.closed(slot);
}

// Each document is wrong in one telling way, and the message must name that fault and stay short
// whatever the size of the input.
TEST(ServerConfig, ABadFileIsRefusedWithAMessageThatNamesTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // 100,000 nested lists could exhaust the stack of a parser that recurses without a limit, so
    // the refusal must come from a depth check.
    const std::string deep = R"({"banner": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // The banner's second element is itself a list of 100,001 numbers. The message has to quote
    // its start to be useful, while the length check below makes sure that the rest is left out.
    std::string wide = R"({"banner": [3, [1)";
    for (int i = 0; i < 100'000; ++i) wide += ", 1";
    wide += R"(]], "interstitial": [3], "rewarded": [3], "interstitialMode": 1})";
    // The number cases sit just outside what is accepted: 1e400 is beyond a double, 4.5 is not
    // whole, and 4294967296 is 2^32. In the misspelt key case the right key is missing as well,
    // and the message must name the unknown one, which points at the typing error.
    for (const Case c : {
             Case{deep.c_str(), "nested deeper than"},
             Case{wide.c_str(), "\"banner\" holds [1,1,1"},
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
            // Reached only if the parser returned. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            EXPECT_LT(std::string_view(e.what()).size(), 250u);
        }
    }
}

// An empty list gives an empty reply, and codes such as 7, -1 and 0 pass unchanged, so [7, -1]
// with mode 0 becomes "7#-1~0". The document leaves out storeHost, developer and apps, so the last
// two checks pin their defaults.
TEST(ServerConfig, EmptyOrdersAndOtherCodesAreTheMakersToChoose) {
    const ServerConfig config =
        parseServerConfig(R"({"banner": [], "interstitial": [7, -1], "rewarded": [0], "interstitialMode": 0})");
    EXPECT_EQ(orderReply(config.banner), "");
    EXPECT_EQ(interstitialReply(config.interstitial, config.interstitialMode), "7#-1~0");
    EXPECT_EQ(developerPage(config), "https://play.google.com/store/apps/developer?id=Tessera");
    EXPECT_EQ(config.apps.at("1113"), "vezod.iravar.vtr");
}

// Calls the program's entry function in this process, so each refusal can be read from its return
// value and the err stream. The cases cover a bad, missing or deeply nested file, half a TLS pair,
// an unusable pair and bad arguments; each must give exit code 2.
TEST(ConfigServerCommandLine, RefusesABadConfigFileOrHalfATlsPairBeforeListening) {
    test_support::ScratchDir dir;
    const std::string bad = dir.write("bad.json", R"({"banner": [3]})").string();
    const std::string good = dir.write("good.json", kSample).string();
    const std::string notPem = dir.write("cert.pem", "not a certificate").string();
    const std::string deep =
        dir.write("deep.json", R"({"banner": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}").string();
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
             Case{{"--config", deep, "--port", "0"}, 2, "deep.json: values are nested deeper than"},
             Case{{"--config", good, "--port", "0", "--bind", ""}, 2, "--bind needs an address"},
         }) {
        // The pointers borrow from the strings in c.args, which outlive the call. The first entry
        // stands for the program name.
        std::vector<const char*> argv{"vantoro-config-server"};
        for (const auto& a : c.args) argv.push_back(a.c_str());
        std::ostringstream out;
        std::ostringstream err;
        SCOPED_TRACE(c.message);
        EXPECT_EQ(runConfigServer(static_cast<int>(argv.size()), argv.data(), out, err), c.exitCode);
        EXPECT_THAT(err.str(), HasSubstr(c.message));
        // Short whatever the file held: the message may name the file, and nothing more of its own size.
        EXPECT_LT(err.str().size(), 2 * dir.path().string().size() + 250u);
    }
}

}  // namespace
}  // namespace vantoro::testing
