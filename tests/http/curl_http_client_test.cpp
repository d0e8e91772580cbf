#include <elf.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "http/loopback.h"
#include "http/proxy_environment.h"
#include "http/stalled_lookup.h"
#include "platform/backends/curl/curl_http_client.h"
#include "platform/http/offline_http_client.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

HttpResult fetch(HttpClient& client, HttpRequest request) {
    // The local pointer keeps the request alive while it is polled, since the client abandons a
    // request whose call nobody holds.
    auto call = client.send(std::move(request));
    EXPECT_TRUE(pollUntilDone(client, {call}));
    return call->result();
}

// The form of one configuration exchange, with the kinds of text a real device profile holds.
const Form kProfile = {
    {"id", "3f0c9d2e-8a41-4b6f-9c1d-2e7a5b8c0f13"},
    {"AppId", "1113"},
    {"appver", "1.0 beta+2"},
    {"osver", "Linux 6.1.0-18-amd64 (x86_64)"},
    {"model", "Zoë's Tablet & Co = 100%"},
    {"appname", "Vantoro"},
    {"language", "日本語"},
};

// Filled on a server thread and read on the test's thread, both under the lock.
struct Received {
    std::mutex lock;
    std::string method;
    std::string contentType;
    std::string body;
};

TEST(CurlHttpClient, APostCarriesTheFormFieldsInOrderAsTheServerReceivesThem) {
    LoopbackServer loopback;
    Received received;
    loopback.server().Post("/sdk/banner.aspx", [&](const httplib::Request& req, httplib::Response& res) {
        const std::lock_guard lock(received.lock);
        received.method = req.method;
        received.contentType = req.get_header_value("Content-Type");
        received.body = req.body;
        res.set_content("3#6#4", "text/plain");
    });
    loopback.start();
    CurlHttpClient client;

    const HttpResult result = fetch(client, HttpRequest::post(loopback.url("/sdk/banner.aspx"), kProfile));

    EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "3#6#4");
    const std::lock_guard lock(received.lock);
    EXPECT_EQ(received.method, "POST");
    EXPECT_THAT(received.contentType, StartsWith("application/x-www-form-urlencoded"));
    // Decoded by the server library's own decoder, not ours.
    Form fields;
    // Splits at '&' and then at the first '=', which works because those characters are encoded
    // inside values. The true passed to decode_url turns '+' into a space, so "1.0 beta+2" comes
    // back whole only if the client encoded its plus sign. These helpers are httplib internals and
    // may change with the library.
    httplib::detail::split(received.body.data(), received.body.data() + received.body.size(), '&',
                           [&](const char* b, const char* e) {
                               const std::string pair(b, e);
                               const auto eq = pair.find('=');
                               fields.push_back({httplib::detail::decode_url(pair.substr(0, eq), true),
                                                 httplib::detail::decode_url(pair.substr(eq + 1), true)});
                           });
    // Compares the order of the fields as well as their text.
    EXPECT_EQ(fields, kProfile);
}

TEST(CurlHttpClient, AGetReturnsTheReplyText) {
    LoopbackServer loopback;
    std::atomic<bool> sawBody = false;
    loopback.server().Get("/android/jsads1.aspx", [&](const httplib::Request& req, httplib::Response& res) {
        sawBody = !req.body.empty();
        res.set_content("https://store.test/store/apps/developer?id=Tessera", "text/plain");
    });
    loopback.start();
    CurlHttpClient client;

    const HttpResult result = fetch(client, HttpRequest::get(loopback.url("/android/jsads1.aspx")));

    EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.body, "https://store.test/store/apps/developer?id=Tessera");
    EXPECT_TRUE(result.error.empty());
    // A GET must not carry a body, so the handler records whether one arrived.
    EXPECT_FALSE(sawBody);
}

TEST(CurlHttpClient, ARefusedConnectionFailsWithoutAStatus) {
    RefusingPort port;
    CurlHttpClient client;

    const HttpResult result = fetch(client, HttpRequest::post(port.url("/sdk/inter.aspx"), kProfile));

    EXPECT_FALSE(result.success);
    // Status 0 stands for no reply at all, which keeps a failed connection apart from an error the
    // server sent.
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.error, Not(IsEmpty()));
}

TEST(CurlHttpClient, AnErrorStatusFailsAndKeepsItsStatusAndBody) {
    // 302 is treated like the errors: the client does not go on to another address, so a redirect
    // is a failure that keeps its status and body.
    for (const int status : {500, 404, 302}) {
        SCOPED_TRACE(status);
        LoopbackServer loopback;
        loopback.server().Post("/sdk/reward.aspx", [&](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content("3#4#6", "text/plain");
        });
        loopback.start();
        CurlHttpClient client;

        const HttpResult result = fetch(client, HttpRequest::post(loopback.url("/sdk/reward.aspx"), kProfile));

        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.body, "3#4#6");
        EXPECT_THAT(result.error, HasSubstr(std::to_string(status)));
    }
}

TEST(CurlHttpClient, ARedirectToPlainHttpIsNotFollowed) {
    LoopbackServer loopback;
    std::atomic<int> targetHits = 0;
    loopback.server().Post("/sdk/banner.aspx", [&](const httplib::Request&, httplib::Response& res) {
        // A 307 tells the client to repeat the same POST at the new address. A client that
        // followed it would send the whole form again and be counted by the second handler.
        res.set_redirect(loopback.url("/elsewhere"), 307);
    });
    loopback.server().Post("/elsewhere", [&](const httplib::Request&, httplib::Response& res) {
        ++targetHits;
        res.set_content("3", "text/plain");
    });
    loopback.start();
    CurlHttpClient client;

    const HttpResult result = fetch(client, HttpRequest::post(loopback.url("/sdk/banner.aspx"), kProfile));

    EXPECT_FALSE(result.success);
    EXPECT_EQ(targetHits, 0);
}

TEST(CurlHttpClient, AServerThatNeverAnswersFailsAtTheTotalTimeOut) {
    SilentListener silent;
    // The total limit is cut to 300 ms so that the test ends soon.
    CurlHttpClient client({.totalTimeout = 300ms});
    auto call = client.send(HttpRequest::post(silent.url("/sdk/banner.aspx"), kProfile));

    // Stops the test if the call has not ended, so that result() is read from a finished call
    // only.
    ASSERT_TRUE(pollUntilDone(client, {call}));

    EXPECT_FALSE(call->result().success);
    EXPECT_THAT(call->result().error, HasSubstr("timed out"));
}

TEST(CurlHttpClient, AReplyOverTheBoundFailsWhetherItsLengthIsDeclaredOrNot) {
    constexpr std::size_t kBound = 1000;
    struct Case {
        std::size_t size;
        bool chunked;
        bool succeeds;
    };
    // The bound itself is still allowed: 1000 bytes succeed and 1001 fail, both with a declared
    // length and in chunks. The 256 KiB reply goes on long after the bound has been passed.
    for (const Case c : {Case{kBound, false, true}, Case{kBound + 1, false, false}, Case{kBound, true, true},
                         Case{kBound + 1, true, false}, Case{std::size_t{256} * 1024, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.size << (c.chunked ? " chunked" : " sized"));
        LoopbackServer loopback;
        loopback.server().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
            if (!c.chunked) {
                res.set_content(std::string(c.size, '3'), "text/plain");
                return;
            }
            // A chunked reply declares no length, so the client has to count what arrives. The
            // size is captured by value because httplib calls the provider after the handler has
            // returned.
            res.set_chunked_content_provider("text/plain", [size = c.size](std::size_t, httplib::DataSink& sink) {
                const std::string piece(100, '4');
                // Sends pieces of 100 bytes and cuts the last one to fit: for 1001 bytes, ten full
                // pieces and then one byte. A failed write means the client has hung up, and the
                // provider gives up.
                for (std::size_t sent = 0; sent < size; sent += piece.size())
                    if (!sink.write(piece.data(), std::min(piece.size(), size - sent))) return false;
                sink.done();
                return true;
            });
        });
        loopback.start();
        CurlHttpClient client({.maxReplyBytes = kBound});

        const HttpResult result = fetch(client, HttpRequest::get(loopback.url("/big")));

        EXPECT_EQ(result.success, c.succeeds) << result.error;
        // A reply that is too large leaves an empty body, not its first 1000 bytes.
        EXPECT_EQ(result.body.size(), c.succeeds ? c.size : 0u);
        EXPECT_THAT(result.error, c.succeeds ? std::string() : "the reply is larger than 1000 bytes");
    }
}

TEST(CurlHttpClient, TlsIsTrustedOnlyThroughAKnownCaAndForTheRightHost) {
    TestCertificates certificates;
    const auto loopbackCert = certificates.issue("loopback", "DNS:localhost,IP:127.0.0.1");
    // Issued by the same CA but for another host name, so the third case fails on the name alone
    // and not on the issuer.
    const auto otherCert = certificates.issue("other", "DNS:config.example.invalid");
    struct Case {
        const char* name;
        const TestCertificates::Issued* serverCert;
        bool clientKnowsCa;
        bool succeeds;
    };
    for (const Case c :
         {Case{"untrusted CA", &loopbackCert, false, false}, Case{"trusted CA", &loopbackCert, true, true},
          Case{"certificate for another host", &otherCert, true, false}}) {
        SCOPED_TRACE(c.name);
        LoopbackServer loopback(c.serverCert->certFile, c.serverCert->keyFile);
        loopback.server().Post("/sdk/inter.aspx", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("3#4#6~1", "text/plain");
        });
        loopback.start();
        CurlHttpClient client({.caFile = c.clientKnowsCa ? certificates.caFile() : std::string()});

        const HttpResult result = fetch(client, HttpRequest::post(loopback.url("/sdk/inter.aspx"), kProfile));

        EXPECT_EQ(result.success, c.succeeds) << result.error;
        EXPECT_EQ(result.body, c.succeeds ? "3#4#6~1" : "");
        // A refused certificate ends the exchange during the handshake, before any HTTP reply, so
        // the status stays 0.
        EXPECT_EQ(result.status, c.succeeds ? 200 : 0);
    }
}

TEST(CurlHttpClient, ThreeRequestsAreInFlightTogether) {
    LoopbackServer loopback;
    std::mutex lock;
    std::condition_variable arrived;
    int waiting = 0;
    int peak = 0;
    // Each answer waits until all three requests have reached the server; a client that sent them one
    // after another would wait out the 2 s per request.
    auto handler = [&](const std::string& reply) {
        // reply is copied, because the parameter it comes from is gone once handler() returns,
        // while the counters are shared by reference.
        return [&, reply](const httplib::Request&, httplib::Response& res) {
            std::unique_lock guard(lock);
            peak = std::max(peak, ++waiting);
            arrived.notify_all();
            // Waits on peak, which never falls, and not on waiting: the first handler to leave
            // lowers waiting to 2, and one that woke later would miss the 3 and sit out the two
            // seconds.
            arrived.wait_for(guard, 2s, [&] { return peak == 3; });
            --waiting;
            res.set_content(reply, "text/plain");
        };
    };
    loopback.server().Post("/sdk/banner.aspx", handler("3#6#4"));
    loopback.server().Post("/sdk/inter.aspx", handler("3#4#6~1"));
    loopback.server().Post("/sdk/reward.aspx", handler("6"));
    loopback.start();
    CurlHttpClient client;

    std::vector<std::shared_ptr<HttpCall>> calls;
    calls.reserve(3);
    for (const char* path : {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"})
        calls.push_back(client.send(HttpRequest::post(loopback.url(path), kProfile)));
    // All three count as in flight right after send(), before the first poll.
    EXPECT_EQ(client.inFlight(), 3u);
    ASSERT_TRUE(pollUntilDone(client, calls));

    EXPECT_EQ(peak, 3) << "the three exchanges were in flight at once";
    // The results belong to the calls in the order they were sent, whichever reply came first.
    EXPECT_EQ(calls[0]->result().body, "3#6#4");
    EXPECT_EQ(calls[1]->result().body, "3#4#6~1");
    EXPECT_EQ(calls[2]->result().body, "6");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(CurlHttpClient, NothingIsDoneInsideSendAndADroppedCallIsAbandoned) {
    SilentListener silent;
    CurlHttpClient client;
    auto kept = client.send(HttpRequest::get(silent.url("/kept")));
    { auto dropped = client.send(HttpRequest::get(silent.url("/dropped"))); }
    EXPECT_FALSE(kept->done());
    // The dropped call still counts, because send() only queues a request and the client notices
    // the loss when it is next polled.
    EXPECT_EQ(client.inFlight(), 2u);

    client.poll();

    EXPECT_EQ(client.inFlight(), 1u);
    EXPECT_FALSE(kept->done());
}

TEST(CurlHttpClient, RequestsStillInFlightFailWhenTheClientGoes) {
    SilentListener silent;
    std::shared_ptr<HttpCall> call;
    {
        CurlHttpClient client;
        // One poll gets the request under way, so the client goes while it is waiting for an
        // answer. Its end has to complete the call with an error, or whoever holds the call would
        // wait for ever.
        call = client.send(HttpRequest::get(silent.url("/android/jsads1.aspx")));
        client.poll();
    }
    ASSERT_TRUE(call->done());
    EXPECT_FALSE(call->result().success);
    EXPECT_THAT(call->result().error, HasSubstr("shut down"));
}

TEST(CurlHttpClient, FinishInFlightReturnsOnceEveryRequestStillHeldHasEnded) {
    LoopbackServer loopback;
    loopback.server().Post("/sdk/banner.aspx", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("3#6#4", "text/plain");
    });
    loopback.server().Post("/sdk/reward.aspx",
                           [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    loopback.start();
    RefusingPort refusing;
    SilentListener silent;
    // Long enough that a client which waited for the dropped call would hold the test until ctest ends it.
    CurlHttpClient client({.connectTimeout = std::chrono::hours(1), .totalTimeout = std::chrono::hours(1)});
    const auto answered = client.send(HttpRequest::post(loopback.url("/sdk/banner.aspx"), kProfile));
    const auto errorStatus = client.send(HttpRequest::post(loopback.url("/sdk/reward.aspx"), kProfile));
    const auto refused = client.send(HttpRequest::post(refusing.url("/sdk/inter.aspx"), kProfile));
    // The client does not accept this scheme. The call still has to end with an error, or
    // finishInFlight() would never return.
    const auto unusable = client.send(HttpRequest::get("ftp://127.0.0.1/file"));
    { auto dropped = client.send(HttpRequest::get(silent.url("/android/jsads1.aspx"))); }

    // Drives the client by itself, without a poll from the test, until no held call is left. The
    // dropped call goes to a server that never answers, so waiting for it would take the full
    // hour.
    client.finishInFlight();

    for (const auto& call : {answered, errorStatus, refused, unusable})
        EXPECT_TRUE(call->done()) << call->request().url;
    EXPECT_EQ(answered->result().body, "3#6#4");
    EXPECT_EQ(errorStatus->result().status, 500);
    EXPECT_FALSE(refused->result().success);
    EXPECT_FALSE(unusable->result().success);
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(CurlHttpClient, ANameLookupThatNeverAnswersHoldsUpNeitherTheClientsEndNorADroppedCall) {
    // A proxy from the environment would be looked up in the name's place.
    const ProxyEnvironment noProxy;
    const std::string url = std::string("https://") + StalledLookup::kHost + "/sdk/banner.aspx";
    for (const bool clientGoes : {true, false}) {
        SCOPED_TRACE(clientGoes ? "the client goes" : "the call is dropped");
        const StalledLookup lookup;
        auto client = std::make_unique<CurlHttpClient>();
        auto call = client->send(HttpRequest::post(url, kProfile));
        const std::weak_ptr<HttpCall> watched = call;
        client->poll();
        // The client may only go once the lookup is really under way; earlier there would be
        // nothing for it to get stuck on.
        lookup.waitUntilAsked();

        if (clientGoes)
            client.reset();
        else {
            // Dropping the last pointer abandons the call, and the next poll has to clear it
            // although its lookup is still hanging.
            call.reset();
            client->poll();
            EXPECT_EQ(client->inFlight(), 0u);
        }

        EXPECT_FALSE(lookup.joinedWhileHeld()) << "the client waited for the lookup to answer";
        // Shows that the lookup had not answered in the meantime, without which the check before
        // it would prove nothing.
        EXPECT_TRUE(lookup.stillHeld());
        if (!clientGoes) continue;
        ASSERT_TRUE(call->done());
        EXPECT_THAT(call->result().error, HasSubstr("shut down"));
    }
}

TEST(CurlHttpClient, AProxyFromTheEnvironmentNeverCarriesARequestToLoopback) {
    LoopbackServer loopback;
    std::atomic<int> served = 0;
    loopback.server().Post("/sdk/banner.aspx", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("3#6#4", "text/plain");
    });
    loopback.start();
    RefusingPort refusing;
    const std::string port = std::to_string(loopback.port());
    // Cuts the colon and the port from the end of the address, to be put behind other loopback
    // hosts. Nobody answers there, so those requests fail, and what counts is whether the proxy
    // was asked.
    const std::string closed = refusing.url("").substr(refusing.url("").rfind(':'));
    const std::string elsewhere = std::string("http://") + StalledLookup::kHost + "/sdk/banner.aspx";
    struct Case {
        std::string variable;
        std::string url;
        std::map<std::string, std::string> more{};
        bool proxied = false;
    };
    // Loopback is written in several ways here, by name, as IPv4 and as IPv6, under lower-case and
    // upper-case variables. The seventh case sets no_proxy to an unrelated host: the player's list
    // must not take the place of the exception for loopback.
    const Case cases[] = {
        {"http_proxy", loopback.url("/sdk/banner.aspx")},
        {"all_proxy", "http://localhost:" + port + "/sdk/banner.aspx"},
        {"ALL_PROXY", "http://127.0.0.2" + closed + "/sdk/banner.aspx"},
        {"http_proxy", "http://[::1]" + closed + "/sdk/banner.aspx"},
        {"https_proxy", "https://127.0.0.1" + closed + "/sdk/banner.aspx"},
        {"HTTPS_PROXY", "https://[::1]" + closed + "/sdk/banner.aspx"},
        {"http_proxy", loopback.url("/sdk/banner.aspx"), {{"no_proxy", "config.example.com"}}},
        // Other hosts still go through it, and the player's own exceptions still hold.
        {"http_proxy", elsewhere, {}, true},
        {"all_proxy", elsewhere, {{"no_proxy", StalledLookup::kHost}}},
        {"all_proxy", elsewhere, {{"NO_PROXY", "*"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable + " for " + c.url);
        RecordingProxy proxy;
        auto variables = c.more;
        variables[c.variable] = proxy.url();
        // Set before the client is made and kept until the round ends. Each round has its own
        // proxy, so the connection count starts at zero.
        const ProxyEnvironment environment(variables);
        // served runs on through all the cases, so each round compares with its value from before
        // the request.
        const int servedBefore = served;
        CurlHttpClient client;

        const HttpResult result = fetch(client, HttpRequest::post(c.url, kProfile));

        EXPECT_EQ(proxy.connections(), c.proxied ? 1 : 0);
        // Success is asked only where the test's own server is addressed; the other cases are
        // judged by the proxy's count alone.
        if (c.url.starts_with(loopback.url(""))) {
            EXPECT_TRUE(result.success) << result.error;
            EXPECT_EQ(served, servedBefore + 1);
        }
    }
}

TEST(CurlHttpClient, AnAddressThatCannotBeUsedFailsAtTheNextPoll) {
    CurlHttpClient client;
    for (const char* url : {"", "ftp://127.0.0.1/file", "http://[::1"}) {
        SCOPED_TRACE(url);
        auto call = client.send(HttpRequest::get(url));
        // Even an address that cannot be used does not fail inside send(); the error arrives
        // through polling like any other, so callers have one place to handle it.
        EXPECT_FALSE(call->done());
        ASSERT_TRUE(pollUntilDone(client, {call}));
        EXPECT_FALSE(call->result().success);
        EXPECT_THAT(call->result().error, Not(IsEmpty()));
    }
}

// Whether a libcurl is among the libraries loaded into this process.
bool libcurlLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && std::string_view(info->dlpi_name).find("libcurl") != std::string_view::npos)
                *static_cast<bool*>(out) = true;
            return 0;
        },
        &found);
    return found;
}

// The shared libraries a 64-bit ELF file names as needed, as `readelf -d` lists them.
std::vector<std::string> neededLibraries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const auto read = [&](std::uint64_t offset, auto& out) {
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(&out), sizeof out);
        return static_cast<bool>(in);
    };
    Elf64_Ehdr header{};
    if (!read(0, header) || header.e_ident[EI_CLASS] != ELFCLASS64) return {};
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!read(header.e_shoff + i * header.e_shentsize, sections[i])) return {};
    std::vector<std::string> names;
    for (const Elf64_Shdr& dynamic : sections) {
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= sections.size()) continue;
        const std::uint64_t strings = sections[dynamic.sh_link].sh_offset;
        for (std::uint64_t at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            if (!read(at, entry) || entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_NEEDED) continue;
            in.seekg(static_cast<std::streamoff>(strings + entry.d_un.d_val));
            std::string name;
            std::getline(in, name, '\0');
            names.push_back(name);
        }
    }
    return names;
}

TEST(CurlHttpClientLoading, TheGameDoesNotLinkLibcurl) {
    const auto needed = neededLibraries(VANTORO_BINARY);

    EXPECT_THAT(needed, ::testing::Contains(HasSubstr("libSDL2")));
    EXPECT_THAT(needed, ::testing::Each(Not(HasSubstr("libcurl"))));
}

// Under ctest a suite has a process of its own, and nothing in this one sends a request before this case.
TEST(CurlHttpClientLoading, LibcurlIsLoadedAtTheFirstRequestNotAtStartUp) {
    if (libcurlLoaded()) GTEST_SKIP() << "another test of this process has loaded libcurl already";
    LoopbackServer loopback;
    loopback.server().Get("/android/jsads1.aspx",
                          [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    loopback.start();
    CurlHttpClient client;
    client.poll();
    EXPECT_FALSE(client.waitForReply(0.01));
    EXPECT_FALSE(libcurlLoaded());

    const HttpResult result = fetch(client, HttpRequest::get(loopback.url("/android/jsads1.aspx")));

    EXPECT_TRUE(libcurlLoaded());
    EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.body, "ok");
}

// A machine without a usable libcurl: the game plays offline, and one warning says why, however many
// clients and requests try.
TEST(CurlHttpClientWithoutLibcurl, EveryRequestFailsAsOfflineAndOneWarningSaysWhy) {
    struct Case {
        const char* library;
        const char* reason;
    };
    for (const Case c : {Case{"libvantoro-absent-curl.so.4", "cannot open shared object file"},
                         Case{"libm.so.6", "undefined symbol: curl_"}}) {
        SCOPED_TRACE(c.library);
        const LogCapture log;
        OfflineHttpClient offline;
        const auto offlineCall = offline.send(HttpRequest::get("http://127.0.0.1/"));
        offline.poll();
        const HttpResult& expected = offlineCall->result();

        for (int round = 0; round < 2; ++round) {
            CurlHttpClient client({.curlLibrary = c.library});
            const std::vector<std::shared_ptr<HttpCall>> calls = {
                client.send(HttpRequest::get("http://127.0.0.1/android/jsads1.aspx")),
                client.send(HttpRequest::post("https://127.0.0.1/sdk/banner.aspx", kProfile))};
            EXPECT_FALSE(calls[0]->done());
            EXPECT_TRUE(client.busy());
            // The failures are ready at once: a frame loop asleep on the client wakes at once.
            EXPECT_TRUE(client.waitForReply(30));

            client.poll();

            EXPECT_FALSE(client.busy());
            for (const auto& call : calls) {
                ASSERT_TRUE(call->done());
                EXPECT_EQ(call->result().success, expected.success);
                EXPECT_EQ(call->result().status, expected.status);
                EXPECT_EQ(call->result().error, expected.error);
                EXPECT_EQ(call->result().body, expected.body);
            }
            const auto held = client.send(HttpRequest::get("http://127.0.0.1/held"));
            client.finishInFlight();
            EXPECT_TRUE(held->done());
            EXPECT_EQ(held->result().error, expected.error);
        }

        const auto lines = log.lines();
        const auto named = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(c.library) != std::string::npos;
        });
        EXPECT_EQ(named, 1) << log.text();
        EXPECT_THAT(log.text(), StartsWith("warning "));
        EXPECT_THAT(log.text(), HasSubstr(c.reason));
    }
}

}  // namespace
}  // namespace vantoro::testing
