// The browser's HTTP client: each request a fetch() with a time-out, no cookies and no redirect to
// another scheme, its reply read up to a bound. The browser runs the request; the client hands its
// reply to the call at the poll after it lands. A browser cannot block on a reply, so the page wakes
// the frame loop instead (Module.vantoroWake) when one lands.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace vantoro {

struct FetchOptions {
    std::chrono::milliseconds timeout{20'000};  // for the whole request, reply included
    std::size_t maxReplyBytes = std::size_t{64} * 1024;
};

// What the browser made of one request.
struct FetchReply {
    int id = 0;
    int status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // set when no usable answer came: unreachable, refused, timed out, too large
};

// Where requests go: the page's fetch(), or a fake in tests.
class FetchTransport {
public:
    virtual ~FetchTransport() = default;
    // Starts the request; its reply comes back from takeReplies() under `id`, never inside this call.
    // `body` is the URL-encoded form of a POST.
    virtual void start(int id, const HttpRequest& request, const std::string& body, const FetchOptions& options) = 0;
    // Stops a request nobody waits for any more; no reply comes for it after this.
    virtual void abandon(int id) = 0;
    [[nodiscard]] virtual std::vector<FetchReply> takeReplies() = 0;
    // True when a reply has landed that takeReplies() has not yet handed over.
    [[nodiscard]] virtual bool repliesWaiting() const = 0;
};

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(std::unique_ptr<FetchTransport> transport, FetchOptions options = {});
    // Requests still in flight fail, and the browser stops them.
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    [[nodiscard]] std::shared_ptr<HttpCall> send(HttpRequest request) override;
    void poll() override;
    [[nodiscard]] bool busy() const override { return !calls_.empty() || !refused_.empty(); }
    // The browser answers in its own time and nothing here may block: there is nothing to wait on, and
    // waitForReply answers false at once (the default). The frame loop learns of a reply from the wake
    // hook and from repliesPending().

    // True when a reply has landed that the next poll will hand to its call.
    [[nodiscard]] bool repliesPending() const { return !refused_.empty() || transport_->repliesWaiting(); }

private:
    std::unique_ptr<FetchTransport> transport_;
    FetchOptions options_;
    int nextId_ = 1;
    std::map<int, std::weak_ptr<HttpCall>> calls_;
    // Requests refused before they went out; they fail at the next poll, never inside send().
    std::vector<std::pair<std::weak_ptr<HttpCall>, std::string>> refused_;
};

}  // namespace vantoro
