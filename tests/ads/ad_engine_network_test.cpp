// The ad engine over the real HTTP client against servers on loopback: every way an exchange can fail
// leaves each format's order at 3, 4, 6 and runs its set-up once, and a good reply is applied.
#include <chrono>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "http/loopback.h"
#include "platform/backends/curl/curl_http_client.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/device/fixed_device_info.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"

namespace vantoro::testing {
namespace {

// Member order matters here: web exists before the constructor body asks for its address, and
// engine, declared last, is destroyed first, while the client, device and ad networks it was given
// are still alive. The engine is made in the body because its options need the addresses of those
// members.
struct NetworkRig {
    NetworkRig(const std::string& configUrl, CurlHttpOptions options) : http(std::move(options)) {
        EngineOptions o;
        o.fixedDeltaTime = 1.0 / 60;
        o.assetsDir = VANTORO_ASSETS;
        o.services.http = &http;
        o.services.device = &device;
        o.config.configUrl = configUrl;
        // The start-up address test goes to a loopback port that refuses it, not to the maker's host.
        o.config.webHost = web.url("").substr(std::string_view("http://").size());
        // Has to come before the engine is made, since the options are handed over there.
        ads.provideTo(o.services);
        engine = std::make_unique<Engine>(backend, settings, o);
    }

    // On the fixed clock a frame waits for the requests in flight, so a few frames settle every exchange.
    template <class Done>
    bool stepUntil(Done done) {
        // Sixty frames of 1/60 s are one second of game time; the condition is asked once more
        // after the loop, so one met by the last step still counts.
        for (int frame = 0; frame < 60 && !done(); ++frame) engine->step();
        return done();
    }

    RefusingPort web;
    HeadlessBackend backend;
    MemorySettings settings;
    CurlHttpClient http;
    FixedDeviceInfo device;
    SandboxAdNetworks ads;
    std::unique_ptr<Engine> engine;
};

// Adds the component to an inactive object, so that the address and the positions are in place
// before activation runs its creation step.
AdEngine& createFromSecondPosition(Engine& engine) {
    GameObject& object = engine.createObject("ad_engine", nullptr, false);
    auto& ads = object.addComponent<AdEngine>();
    ads.url = AdEngine::startupTestUrl(engine.config());  // as the start-up scene sets it
    // From the second position, so a set-up that ran shows as code 4 in use.
    ads.bannerPriorityIndex = ads.fullAdPriorityIndex = ads.videoAdPriorityIndex = 1;
    object.setActive(true);
    return ads;
}

// Gives the three placement paths the same reply. The handler holds body and status by value
// because it runs after this call has returned.
void answerAll(httplib::Server& server, const std::string& body, int status = 200) {
    for (const char* path : {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"})
        server.Post(path, [body, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        });
}

const std::vector<std::int32_t> kDefaultOrder{3, 4, 6};

TEST(AdEngineOverTheNetwork, EveryFailedExchangeKeepsTheOrderAndRunsTheSetUpOnce) {
    TestCertificates certificates;
    const auto cert = certificates.issue("loopback", "DNS:localhost,IP:127.0.0.1");
    // The body is a valid order on purpose: were the status ignored, the orders would turn into 6,
    // 4. Position 1 would still hold code 4, so it is the order checks that tell the two apart.
    LoopbackServer errorStatus;
    answerAll(errorStatus.server(), "6#4", 500);
    errorStatus.start();
    LoopbackServer untrusted(cert.certFile, cert.keyFile);
    answerAll(untrusted.server(), "6#4");
    untrusted.start();
    LoopbackServer oversized;
    answerAll(oversized.server(), std::string(std::size_t{100} * 1024, '6'));
    oversized.start();
    SilentListener silent;
    RefusingPort refusing;

    struct Case {
        const char* what;
        std::string configUrl;
        // Long enough that only the silent listener's case, with its 300 ms, is meant to end by
        // time.
        std::chrono::milliseconds totalTimeout{20'000};
    };
    // Drops the two characters of the /x asked for, leaving the server's base address, to which
    // the engine adds its own paths.
    const auto base = [](const std::string& anyUrl) { return anyUrl.substr(0, anyUrl.size() - 2); };
    const Case cases[] = {
        {"an error status", base(errorStatus.url("/x"))},
        {"an untrusted certificate", base(untrusted.url("/x"))},
        {"an oversized reply", base(oversized.url("/x"))},
        {"a time-out", base(silent.url("/x")), std::chrono::milliseconds(300)},
        {"a refused connection", base(refusing.url("/x"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkRig rig(c.configUrl, {.totalTimeout = c.totalTimeout});
        AdEngine& ads = createFromSecondPosition(*rig.engine);
        // Position 1 of the default order 3, 4, 6 is code 4, so 4 in all three formats means each
        // set-up has run.
        ASSERT_TRUE(rig.stepUntil([&] { return ads.bannerId == 4 && ads.fullAdId == 4 && ads.rewardAdId == 4; }));
        EXPECT_EQ(ads.bannerPriority, kDefaultOrder);
        EXPECT_EQ(ads.fulladPriority, kDefaultOrder);
        EXPECT_EQ(ads.videoadPriority, kDefaultOrder);
        // No order here contains 99, so a set-up that ran again within the next twenty frames
        // would overwrite it and show.
        ads.bannerId = ads.fullAdId = ads.rewardAdId = 99;
        for (int i = 0; i < 20; ++i) rig.engine->step();
        EXPECT_EQ(ads.bannerId, 99) << "a set-up ran again";
        EXPECT_EQ(ads.fullAdId, 99) << "a set-up ran again";
        EXPECT_EQ(ads.rewardAdId, 99) << "a set-up ran again";
    }
}

// Each format gets a different reply, so one applied to the wrong format would show: 6#4 gives the
// order 6, 4; 4#3~2 gives the order 4, 3 with full-ad type 2; 3 gives an order of one.
TEST(AdEngineOverTheNetwork, AGoodReplyFromTheServerIsApplied) {
    LoopbackServer server;
    server.server().Post("/sdk/banner.aspx",
                         [](const httplib::Request&, httplib::Response& res) { res.set_content("6#4", "text/plain"); });
    server.server().Post("/sdk/inter.aspx", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("4#3~2", "text/plain");
    });
    server.server().Post("/sdk/reward.aspx",
                         [](const httplib::Request&, httplib::Response& res) { res.set_content("3", "text/plain"); });
    server.start();
    const std::string url = server.url("/x");
    NetworkRig rig(url.substr(0, url.size() - 2), {});
    AdEngine& ads = createFromSecondPosition(*rig.engine);
    // Sizes 2 and 1 differ from the three default codes, so they can only come from the replies.
    ASSERT_TRUE(rig.stepUntil([&] { return ads.bannerPriority.size() == 2 && ads.videoadPriority.size() == 1; }));
    ASSERT_TRUE(rig.stepUntil([&] { return ads.fulladType == 2; }));
    EXPECT_EQ(ads.bannerPriority, (std::vector<std::int32_t>{6, 4}));
    EXPECT_EQ(ads.fulladPriority, (std::vector<std::int32_t>{4, 3}));
    EXPECT_EQ(ads.videoadPriority, (std::vector<std::int32_t>{3}));
}

}  // namespace
}  // namespace vantoro::testing
