// A first launch against a loopback server that records every request: while the consent prompt waits,
// nothing that carries the device's id or profile leaves (only the start-up address test, which carries
// nothing about the player); once the player accepts, the three exchanges go out with the same fields a
// launch with consent stored sends.
#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "http/loopback.h"
#include "support/run_binary.h"

namespace vantoro::testing {
namespace {

using namespace test_support;

struct Recorded {
    std::string path;
    std::string body;
};

class RecordingServer {
public:
    RecordingServer() {
        auto keep = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(lock_);
            requests_.push_back({request.path, request.body});
            response.set_content(request.path == "/sdk/inter.aspx" ? "3#4#6~1" : "3#4#6", "text/plain");
        };
        for (const char* path : {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"})
            server_.server().Post(path, keep);
        server_.server().Get("/android/jsads1.aspx", keep);
        server_.start();
    }
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    [[nodiscard]] std::vector<Recorded> taken() {
        const std::lock_guard lock(lock_);
        return std::exchange(requests_, {});
    }

private:
    LoopbackServer server_;
    std::mutex lock_;
    std::vector<Recorded> requests_;
};

std::vector<std::string> exchanges(const std::vector<Recorded>& requests) {
    std::vector<std::string> out;
    for (const Recorded& r : requests)
        if (r.path.starts_with("/sdk/")) out.push_back(r.path + "?" + r.body);
    // They go out together and may arrive in any order.
    std::ranges::sort(out);
    return out;
}

bool carriesId(const Recorded& r) { return r.body.find("id=") != std::string::npos; }

TEST(ConsentFirst, NothingCarryingTheDeviceIdLeavesBeforeThePlayerAccepts) {
    RecordingServer server;
    ScratchDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::string common =
        "--headless --seed 4 --reachable yes --data-dir " + data + " --config-url " + server.address() + " --script ";

    // Consent pending for five seconds, then the player leaves without answering.
    const auto waiting = dir.write("waiting.txt", "seconds 5\nexpect-active privacy_policy_prompt\n");
    const auto first = runVantoro(common + waiting.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto beforeConsent = server.taken();
    for (const Recorded& r : beforeConsent) EXPECT_FALSE(carriesId(r)) << r.path << " " << r.body;
    EXPECT_TRUE(exchanges(beforeConsent).empty());
    ASSERT_EQ(beforeConsent.size(), 1u) << "the address test alone";
    EXPECT_EQ(beforeConsent[0].path, "/android/jsads1.aspx");

    // The next launch asks again; accepting sends the three exchanges.
    const auto accepting =
        dir.write("accepting.txt", "seconds 1.1\ntap accept_privacy\nframes 3\nexpect-scene home\nseconds 1\n");
    const auto second = runVantoro(common + accepting.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto afterConsent = exchanges(server.taken());
    ASSERT_EQ(afterConsent.size(), 3u);

    // A launch with consent stored sends the very same exchanges.
    const auto stored = dir.write("stored.txt", "frames 3\nexpect-scene home\nseconds 1\n");
    const auto third = runVantoro(common + stored.string());
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(exchanges(server.taken()), afterConsent);
}

}  // namespace
}  // namespace vantoro::testing
