#include "http/received_bytes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <initializer_list>

#include <linux/tcp.h>

namespace vantoro::testing {

bool socketsCountBytes() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    int served = -1;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), size) == 0 && ::listen(listener, 1) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
        ::connect(client, reinterpret_cast<const sockaddr*>(&address), size) == 0)
        served = ::accept(listener, nullptr, nullptr);
    bool counts = false;
    char byte = 0;
    if (served >= 0 && ::send(client, "x", 1, MSG_NOSIGNAL) == 1 && ::recv(served, &byte, 1, 0) == 1) {
        tcp_info info{};
        socklen_t infoSize = sizeof(info);
        counts = ::getsockopt(served, IPPROTO_TCP, TCP_INFO, &info, &infoSize) == 0 && info.tcpi_bytes_received > 0;
    }
    for (const int fd : {served, client, listener})
        if (fd >= 0) ::close(fd);
    return counts;
}

}  // namespace vantoro::testing
