// Web requests: a form POST or a plain GET, started without waiting and finished by the client's poll()
// on the main thread, once a frame. Backends supply the client; callers see no transport types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantoro {

enum class HttpMethod : std::uint8_t { Get, Post };

struct FormField {
    std::string name;
    std::string value;  // UTF-8 text

    friend bool operator==(const FormField&, const FormField&) = default;
};

// Fields go out in this order.
using Form = std::vector<FormField>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    Form form;  // the URL-encoded body of a POST; unused by a GET

    [[nodiscard]] static HttpRequest get(std::string url);
    [[nodiscard]] static HttpRequest post(std::string url, Form form);
};

struct HttpResult {
    // The server was reached and answered with a status from 200 to 299, within the client's limits.
    bool success = false;
    int status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // why the request failed; empty on success

    [[nodiscard]] static HttpResult ok(std::string body, int status = 200);
    // An answer with a status outside 200-299.
    [[nodiscard]] static HttpResult errorStatus(int status, std::string body = {});
    // No usable answer: unreachable, refused, timed out, too large, untrusted.
    [[nodiscard]] static HttpResult failure(std::string error);
};

// One request in flight and, once done, its result. The caller holds the only owning reference: a
// call that nobody holds any more is abandoned by the client at its next poll.
class HttpCall {
public:
    explicit HttpCall(HttpRequest request) : request_(std::move(request)) {}

    [[nodiscard]] const HttpRequest& request() const { return request_; }
    [[nodiscard]] bool done() const { return done_; }
    // Meaningful once done(); before that a failure with no status.
    [[nodiscard]] const HttpResult& result() const { return result_; }

    // For clients: records the result. Only the first one counts.
    void complete(HttpResult result);

private:
    HttpRequest request_;
    HttpResult result_;
    bool done_ = false;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts the request and returns at once; the call is never done before the next poll().
    [[nodiscard]] virtual std::shared_ptr<HttpCall> send(HttpRequest request) = 0;
    // Moves every request on without waiting and completes the ones that have finished.
    virtual void poll() = 0;
    // Blocks until every request in flight has finished, each within its own time-outs. A run on a fixed
    // clock calls it before each frame's poll, so every request completes in the frame after the one that
    // sent it and a seed replays the same frames on any machine. A client whose answers come by the poll
    // count alone has nothing to wait for.
    virtual void finishInFlight() {}
    // True while a request sent is not yet completed by a poll, so the frame loop keeps polling. A client
    // that cannot tell says true.
    [[nodiscard]] virtual bool busy() const { return true; }
    // Waits up to `seconds` for a request in flight to finish, and says whether one did (the next poll
    // completes it). A client that cannot wait on its transport returns false at once.
    virtual bool waitForReply(double seconds) {
        static_cast<void>(seconds);
        return false;
    }
};

}  // namespace vantoro
