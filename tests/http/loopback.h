// Loopback servers for the HTTP tests, each on a free port of 127.0.0.1 and run on a thread of the test's
// own, and a test CA made with the openssl command line for the TLS cases.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/http/http_client.h"
#include "support/run_binary.h"

namespace vantoro::testing {

// Routes go on server() before start(); the destructor stops the server and joins its thread.
class LoopbackServer {
public:
    LoopbackServer();
    LoopbackServer(const std::string& certFile, const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] httplib::Server& server() { return *server_; }
    void start();
    // "http://127.0.0.1:PORT/path", or https for a TLS server.
    [[nodiscard]] std::string url(std::string_view path) const;
    [[nodiscard]] int port() const { return port_; }

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    std::atomic<bool> listenEnded_ = false;
    std::thread thread_;
};

// A loopback port that takes connections into its backlog and never reads or answers them.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    [[nodiscard]] std::string url(std::string_view path) const;

private:
    int port_ = 0;  // before socket_, which sets it
    int socket_ = -1;
};

// A loopback port held by a socket that does not listen, so every connection to it is refused.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    [[nodiscard]] std::string url(std::string_view path) const;

private:
    int port_ = 0;  // before socket_, which sets it
    int socket_ = -1;
};

// A loopback port that stands in for a proxy: it counts the connections it takes and answers each with
// 502, so a request sent through it ends at once.
class RecordingProxy {
public:
    RecordingProxy();
    ~RecordingProxy();
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;
    // "http://127.0.0.1:PORT", as a proxy variable names it.
    [[nodiscard]] std::string url() const;
    [[nodiscard]] int connections() const { return connections_; }

private:
    void serve();

    int port_ = 0;  // before socket_, which sets it
    int socket_ = -1;
    std::atomic<int> connections_ = 0;
    std::thread thread_;
};

// A CA made for one test, and server certificates it signs; the files live in a scratch folder.
class TestCertificates {
public:
    struct Issued {
        std::string certFile;
        std::string keyFile;
    };

    TestCertificates();
    [[nodiscard]] const std::string& caFile() const { return caFile_; }
    // `altNames` as openssl writes them: "DNS:localhost,IP:127.0.0.1".
    [[nodiscard]] Issued issue(const std::string& name, const std::string& altNames);

private:
    test_support::ScratchDir dir_;
    std::string caFile_;
    std::string caKey_;
};

// Lets every call in flight finish within its own time-outs, as a fixed-clock frame does; true when all
// of `calls` are done.
bool pollUntilDone(HttpClient& client, const std::vector<std::shared_ptr<HttpCall>>& calls);

}  // namespace vantoro::testing
