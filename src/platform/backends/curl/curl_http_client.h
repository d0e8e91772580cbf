// The desktop HTTP client: libcurl's multi interface, moved on by poll() without waiting. TLS
// certificates and host names are always verified; a connect time-out, a total time-out and a bound on
// the reply size make a request fail instead of holding the game up. Loopback is never reached through a
// proxy, and a name lookup in flight never holds up the client's end. libcurl is loaded at the first
// request; where it cannot be, every request fails as it does in a run without network.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/http/http_client.h"

namespace vantoro {

struct CurlHttpOptions {
    std::string caFile{};  // PEM certificates to trust instead of the system's; empty: the system's
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{20'000};
    std::size_t maxReplyBytes = std::size_t{64} * 1024;
    std::string userAgent = "Vantoro";
    std::string curlLibrary{};  // the shared library to load; empty: the libcurl the game was built against
};

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    // Requests still in flight fail.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    [[nodiscard]] std::shared_ptr<HttpCall> send(HttpRequest request) override;
    void poll() override;
    void finishInFlight() override;
    [[nodiscard]] bool busy() const override { return inFlight() > 0; }
    // Sleeps on the requests' sockets, so a reply is seen the moment it arrives.
    bool waitForReply(double seconds) override;

    // Requests sent and not yet finished or abandoned.
    [[nodiscard]] std::size_t inFlight() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vantoro
