// An HTTP client for tests of its callers: answers are set per URL and delivered a set number of polls
// after the request, never inside send(); every request is recorded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace vantoro {

class FakeHttpClient final : public HttpClient {
public:
    // Every later request for `url` gets `result`, `afterPolls` polls (at least 1) after it was sent.
    void setReply(const std::string& url, HttpResult result, int afterPolls = 1);
    // Requests for `url` stay in flight for good, like a server that accepts and never answers.
    void setNoReply(const std::string& url);

    [[nodiscard]] std::shared_ptr<HttpCall> send(HttpRequest request) override;
    void poll() override;
    [[nodiscard]] bool busy() const override { return !pending_.empty(); }

    [[nodiscard]] const std::vector<HttpRequest>& requests() const { return requests_; }
    // Requests sent and neither answered nor abandoned.
    [[nodiscard]] std::size_t inFlight() const { return pending_.size(); }

private:
    struct Reply {
        std::optional<HttpResult> result;  // none: never answered
        int afterPolls = 1;
    };
    struct Pending {
        std::weak_ptr<HttpCall> call;
        std::optional<std::uint64_t> duePoll;
        HttpResult result;
    };

    std::map<std::string, Reply, std::less<>> replies_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
    std::uint64_t polls_ = 0;
};

}  // namespace vantoro
