// The event-driven HTTP front of the configuration server, on libmicrohttpd: a thread per core, each with
// its own epoll set, serves every connection, so a slow or idle client holds a socket, never a thread.
// Each request head has a deadline as a whole, and each client address a cap on its connections.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "head_deadlines.h"
#include "listen_socket.h"

struct MHD_Daemon;

namespace vantoro {

inline constexpr std::size_t kMaxBodyBytes = std::size_t{16} * 1024;

struct ServerRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;  // the query's, then those of a form body
    bool bodyTooLarge = false;

    // The first value given for `name`, or empty.
    [[nodiscard]] std::string param(std::string_view name) const;
};

struct ServerReply {
    int status = 200;
    std::string contentType;
    std::string body;
    std::string location;
};

struct ServerLimits {
    // For the whole head, from the connection's start or the previous reply, however it trickles in.
    std::chrono::milliseconds headDeadline{10'000};
    // Generous, since many phones may share one carrier address.
    unsigned connectionsPerAddress = 32;
    // Silence allowed on a connection, kept-alive ones included.
    std::chrono::seconds idleTimeout{5};
    SteadyClock clock = [] { return std::chrono::steady_clock::now(); };
};

struct TlsPem {
    std::string cert;
    std::string key;
};

class HttpDaemon {
public:
    using Handler = std::function<ServerReply(const ServerRequest&)>;

    HttpDaemon(Handler handler, ServerLimits limits, std::optional<TlsPem> tls);
    ~HttpDaemon();
    HttpDaemon(const HttpDaemon&) = delete;
    HttpDaemon& operator=(const HttpDaemon&) = delete;

    // Port 0 picks a free one. None when the address is empty or cannot be had.
    [[nodiscard]] std::optional<int> bind(const std::string& host, int port);
    // Answers requests until stop(), from any thread; false when it could not serve at all.
    bool serve();
    void stop();

    // For the library's callbacks.
    struct Glue;

private:
    [[nodiscard]] MHD_Daemon* start();

    Handler handler_;
    ServerLimits limits_;
    std::optional<TlsPem> tls_;
    HeadDeadlines deadlines_;
    std::optional<ListenSocket> socket_;
    std::mutex lock_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace vantoro
