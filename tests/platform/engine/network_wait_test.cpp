// Web requests and the frame clock over the real HTTP client and loopback servers: on a fixed clock a
// request completes in the frame after the one that sent it, however the machine and the server are
// timed, so a seed replays the same frames; the live clock never waits for the network.
#include <memory>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "http/loopback.h"
#include "platform/backends/curl/curl_http_client.h"
#include "platform/http/http_wait.h"
#include "platform/support/engine_fixture.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;

struct NetworkEngine {
    explicit NetworkEngine(std::optional<double> fixedDeltaTime)
        : engine(backend, settings,
                 test_support::withSandboxAds(ads, {.seed = 1,
                                                    .fixedDeltaTime = fixedDeltaTime,
                                                    .assetsDir = VANTORO_ASSETS,
                                                    .services = {.http = &http}})) {}

    HeadlessBackend backend;
    MemorySettings settings;
    CurlHttpClient http;
    SandboxAdNetworks ads;
    Engine engine;
    GameObject& object = engine.createObject("host");
    Host& host = object.addComponent<Host>();
};

// Log entries read "sent@frame" and "STATUS@frame", STATUS 0 when no answer came.
Task twoRequestsInTurn(Engine& engine, std::string url, Log& log) {
    for (int i = 0; i < 2; ++i) {
        log.push_back("sent@" + std::to_string(engine.frameCount()));
        const HttpResult result = co_await waitForRequest(engine.http().send(HttpRequest::get(url)));
        log.push_back(std::to_string(result.status) + "@" + std::to_string(engine.frameCount()));
    }
}

TEST(FixedClockNetwork, EachRequestCompletesInTheFrameAfterTheOneThatSentIt) {
    LoopbackServer loopback;
    loopback.server().Get("/android/jsads1.aspx", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("https://store.test/store/apps/developer?id=Tessera", "text/plain");
    });
    loopback.server().Get("/sdk/banner.aspx",
                          [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    loopback.start();
    RefusingPort refusing;
    struct Case {
        std::string url;
        int status;
    };
    const Case cases[] = {
        {loopback.url("/android/jsads1.aspx"), 200},
        {loopback.url("/sdk/banner.aspx"), 500},
        {refusing.url("/android/jsads1.aspx"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        NetworkEngine rig(1.0 / 60);
        Log log;
        rig.engine.step();
        rig.host.startTask(twoRequestsInTurn(rig.engine, c.url, log));

        rig.engine.step();
        rig.engine.step();

        const std::string status = std::to_string(c.status);
        EXPECT_THAT(log, ElementsAre("sent@1", status + "@2", "sent@2", status + "@3"));
    }
}

TEST(FixedClockNetwork, TheLiveClockNeverWaitsForARequest) {
    SilentListener silent;
    NetworkEngine rig(std::nullopt);
    Log log;
    rig.host.startTask(twoRequestsInTurn(rig.engine, silent.url("/android/jsads1.aspx"), log));

    // A frame that waited would end only at the request's own time-out, with the request done.
    rig.engine.step();
    rig.engine.step();

    EXPECT_THAT(log, ElementsAre("sent@0"));
    EXPECT_EQ(rig.http.inFlight(), 1u);
}

}  // namespace
}  // namespace vantoro::testing
