/*
 * Checks that a coroutine waiting on an HTTP call resumes in the same frame whose poll finished
 * that call. Each frame polls the client and then resumes due tasks, and the coroutine notes the
 * frame number it woke in. The fake client gives exact poll counts, the curl client covers a real
 * exchange over loopback, and the last test stops a task in mid-wait.
 */
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "http/loopback.h"
#include "platform/backends/curl/curl_http_client.h"
#include "platform/engine/task_scheduler.h"
#include "platform/http/http_wait.h"
#include "support/fake_http_client.h"

namespace vantoro::testing {
namespace {

// The engine's order within a frame: services are polled first, the task phase comes after the updates.
struct Frames {
    double clock = 0;
    std::uint64_t frame = 0;
    // Holds pointers to the two members above, so a Frames must stay where it was built while its
    // tasks run.
    TaskScheduler tasks{&clock, &frame};

    void pollPhase(HttpClient& http) {
        ++frame;
        clock += 1.0 / 60;
        http.poll();
    }
    void step(HttpClient& http) {
        pollPhase(http);
        tasks.resumeDue();
    }
};

struct Outcome {
    std::optional<std::uint64_t> resumedAt;
    HttpResult result;
};

// The client, frame counter and outcome are references and must outlive the task. The request is
// taken by value because the caller's temporary is gone by the time the coroutine resumes.
Task exchange(HttpClient& http, HttpRequest request, const std::uint64_t& frame, Outcome& out) {
    auto call = http.send(std::move(request));
    out.result = co_await waitForRequest(call);
    out.resumedAt = frame;
}

TEST(WaitForRequest, ResumesTheTaskInTheFrameWhosePollFinishedTheCall) {
    for (const int polls : {1, 4}) {
        SCOPED_TRACE(polls);
        Frames frames;
        FakeHttpClient http;
        http.setReply("https://config.test/sdk/reward.aspx", HttpResult::ok("6"), polls);
        Outcome out;
        frames.tasks.start(
            exchange(http, HttpRequest::post("https://config.test/sdk/reward.aspx", {}), frames.frame, out), nullptr,
            "WaitForRequestVideo");

        // With polls = 4, three steps leave the task waiting and the fourth resumes it in frame 4.
        // With polls = 1 the loop does nothing. The numbers match only because start() runs the
        // task up to its co_await, so the request is sent before the first poll.
        for (int i = 0; i < polls - 1; ++i) frames.step(http);
        EXPECT_FALSE(out.resumedAt);
        frames.step(http);

        EXPECT_EQ(out.resumedAt, static_cast<std::uint64_t>(polls));
        EXPECT_TRUE(out.result.success);
        EXPECT_EQ(out.result.body, "6");
        EXPECT_EQ(frames.tasks.count(), 0u);
    }
}

TEST(WaitForRequest, ResumesInTheFrameAWebRequestCompletes) {
    LoopbackServer loopback;
    loopback.server().Get("/android/jsads1.aspx", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("https://store.test/store/apps/developer?id=Tessera", "text/plain");
    });
    loopback.start();
    CurlHttpClient http;
    Frames frames;
    Outcome out;
    frames.tasks.start(exchange(http, HttpRequest::get(loopback.url("/android/jsads1.aspx")), frames.frame, out),
                       nullptr, "TestUrl");

    // As on a fixed clock: each frame first lets what is in flight finish, so no frame count depends on
    // how fast the machine is.
    std::optional<std::uint64_t> doneAt;
    for (int i = 0; i < 10 && !out.resumedAt; ++i) {
        http.finishInFlight();
        frames.pollPhase(http);
        // Read between the poll and the resume, so it holds the frame the call finished in,
        // whatever the task does next.
        if (!doneAt && http.inFlight() == 0) doneAt = frames.frame;
        frames.tasks.resumeDue();
    }

    // Must come before the comparison: if the task never resumed and the call never finished, two
    // empty optionals would compare equal.
    ASSERT_TRUE(out.resumedAt);
    EXPECT_EQ(out.resumedAt, doneAt);
    EXPECT_EQ(out.result.body, "https://store.test/store/apps/developer?id=Tessera");
}

TEST(WaitForRequest, AStoppedTaskReleasesItsRequest) {
    Frames frames;
    FakeHttpClient http;
    http.setNoReply("https://config.test/sdk/banner.aspx");
    Outcome out;
    const TaskHandle task = frames.tasks.start(
        exchange(http, HttpRequest::post("https://config.test/sdk/banner.aspx", {}), frames.frame, out), nullptr,
        "WaitForRequestBanner");
    frames.step(http);
    EXPECT_EQ(http.inFlight(), 1u);

    frames.tasks.stop(task);
    // One more poll lets the client notice that the stopped task no longer holds its call.
    frames.step(http);

    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_FALSE(out.resumedAt);
}

}  // namespace
}  // namespace vantoro::testing
