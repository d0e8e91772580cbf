// The server's listening socket, made here rather than by the HTTP library so that the port is known
// before serving starts and the backlog is long enough for a burst of phones starting up at once.
#pragma once

#include <optional>
#include <string>

namespace vantoro {

inline constexpr int kListenBacklog = 1024;

class ListenSocket {
public:
    ListenSocket() = default;
    ~ListenSocket();
    ListenSocket(ListenSocket&& other) noexcept;
    ListenSocket& operator=(ListenSocket&& other) noexcept;
    ListenSocket(const ListenSocket&) = delete;
    ListenSocket& operator=(const ListenSocket&) = delete;

    // `host` is an address or a name of this machine, never empty; port 0 picks a free one. None when the
    // address cannot be had.
    [[nodiscard]] static std::optional<ListenSocket> open(const std::string& host, int port);

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] int port() const { return port_; }
    // Hands the socket to a new owner, who closes it.
    [[nodiscard]] int release();

private:
    ListenSocket(int fd, int port) : fd_(fd), port_(port) {}

    int fd_ = -1;
    int port_ = 0;
};

}  // namespace vantoro
