// How soon the desktop loop acts on a web reply: from the moment a loopback server has written it to the
// task phase of the frame that resumes the task awaiting it (where the ad engine applies a configuration
// server's orders). The real SDL backend, curl client and frame loop, as the app runs them; the server
// answers after a pause that falls anywhere within a frame. Needs a display, or SDL_VIDEODRIVER=dummy.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/backends/curl/curl_http_client.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/engine/engine.h"
#include "platform/http/http_wait.h"
#include "platform/jobs/main_thread_jobs.h"
#include "platform/settings/settings.h"

namespace vantoro {
namespace {

using Clock = std::chrono::steady_clock;

// One connection at a time: reads a request head, waits the pause asked for, answers, and notes when.
class PausingServer {
public:
    PausingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~PausingServer() { close(listener_); }
    PausingServer(const PausingServer&) = delete;
    PausingServer& operator=(const PausingServer&) = delete;

    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/orders"; }

    // Serves the next request on a thread of its own; answered() says when the reply was written.
    void serveOne(std::chrono::microseconds pause) {
        answered_.store(Clock::time_point{});
        worker_ = std::thread([this, pause] {
            const int connection = accept(listener_, nullptr, nullptr);
            std::string head;
            char buffer[1024];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = read(connection, buffer, sizeof buffer);
                if (got <= 0) break;
                head.append(buffer, static_cast<std::size_t>(got));
            }
            std::this_thread::sleep_for(pause);
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\norders";
            static_cast<void>(!write(connection, reply.data(), reply.size()));
            answered_.store(Clock::now());
            close(connection);
        });
    }
    Clock::time_point finish() {
        worker_.join();
        return answered_.load();
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread worker_;
    std::atomic<Clock::time_point> answered_{};
};

class Host : public ComponentBase<Host> {};

struct Outcome {
    std::optional<Clock::time_point> applied;
    std::string error;
};

Task awaitOrders(Engine& engine, std::string url, Outcome& outcome) {
    const HttpResult reply = co_await waitForRequest(engine.http().send(HttpRequest::get(std::move(url))));
    outcome.applied = Clock::now();
    if (!reply.success) outcome.error = "the loopback request failed: " + reply.error;
}

void BM_DesktopReplyToOrders(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    MainThreadJobs jobs;
    auto backend = SdlBackend::create({.size = {320, 200}, .idleWait = true, .assetsDir = VANTORO_ASSETS}, jobs, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    MemorySettings settings;
    CurlHttpClient http;
    Engine engine(*backend, settings, {.seed = 1, .assetsDir = VANTORO_ASSETS, .services = {.http = &http}});
    Host& host = engine.createObject("host").addComponent<Host>();
    PausingServer server;
    std::mt19937 random(7);
    // Pauses spread over several frames, so replies land at every point of a frame.
    std::uniform_int_distribution<int> pauseUs(20'000, 70'000);
    for (auto _ : state) {
        Outcome outcome;
        server.serveOne(std::chrono::microseconds(pauseUs(random)));
        host.startTask(awaitOrders(engine, server.url(), outcome));
        // As the app's loop runs, but ended in the frame that took the reply: with nothing left to do, the
        // loop would next wait for input.
        for (;;) {
            const NextFrame next = engine.frame();
            if (outcome.applied) break;
            if (engine.quitRequested()) {
                state.SkipWithError("asked to quit");
                return;
            }
            backend->waitForNextFrame(next);
        }
        const Clock::time_point answered = server.finish();
        if (!outcome.error.empty()) {
            state.SkipWithError(outcome.error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*outcome.applied - answered).count());
    }
}
BENCHMARK(BM_DesktopReplyToOrders)->UseManualTime()->Iterations(60)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantoro
