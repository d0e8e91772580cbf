// The event-driven HTTP front of the configuration server, on libmicrohttpd: a thread per core, each with
// its own epoll set, serves every connection, so a slow or idle client holds a socket, never a thread.
// Each request head and body has a deadline as a whole, each client address a cap on its connections,
// and a request that a proxy in front could read another way than this server is refused.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listen_socket.h"
#include "read_deadlines.h"

struct MHD_Daemon;

namespace vantoro {

inline constexpr std::size_t kMaxBodyBytes = std::size_t{16} * 1024;
inline constexpr unsigned kMaxConnections = 10'000;
// Descriptors kept for everything but client connections: each serving thread's epoll set and wake-up
// channel, the listening socket, the standard streams, a config file being reloaded.
inline constexpr unsigned kSpareDescriptors = 128;

// The refusal of bytes that never made a request: not HTTP, or a TLS handshake that failed. No reply goes
// out for it; it is only logged.
inline constexpr int kUnreadable = 400;

struct ServerRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;  // the query's, then those of a form body
    // The status the HTTP front refuses the request with (400 malformed, 413 too large), or 0. A request
    // the library itself refused comes with the method and path "-".
    int refusal = 0;
    // The Origin field a browser sends with a cross-origin request, or empty.
    std::string origin;

    // The first value given for `name`, or empty.
    [[nodiscard]] std::string param(std::string_view name) const;
};

struct ServerReply {
    int status = 200;
    std::string contentType;
    std::string body;
    std::string location;
    // Further fields of the head, in order.
    std::vector<std::pair<std::string, std::string>> headers;
};

struct ServerLimits {
    // For the whole head, from the connection's start or the previous reply, however it trickles in.
    std::chrono::milliseconds headDeadline{10'000};
    // For the whole body, from the end of the head.
    std::chrono::milliseconds bodyDeadline{10'000};
    // Below the descriptor limit: see connectionCapacity().
    unsigned maxConnections = kMaxConnections;
    // Generous, since many phones may share one carrier address.
    unsigned connectionsPerAddress = 32;
    // Silence allowed on a connection, kept-alive ones included.
    std::chrono::seconds idleTimeout{5};
    SteadyClock clock = [] { return std::chrono::steady_clock::now(); };
};

// The connections a server may hold with `fileLimit` descriptors (RLIMIT_NOFILE), so that it refuses a
// connection before it runs out of them.
[[nodiscard]] unsigned connectionCapacity(std::uint64_t fileLimit);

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
    ReadDeadlines deadlines_;
    std::optional<ListenSocket> socket_;
    std::mutex lock_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace vantoro
