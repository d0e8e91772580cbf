/*
 * Keeps time by counting polls: send() works out the poll at which a request falls due, and poll()
 * completes what is due. Calls are held weakly, so a caller abandons one by dropping it.
 */
#include "support/fake_http_client.h"

#include <algorithm>
#include <utility>

namespace vantoro {

void FakeHttpClient::setReply(const std::string& url, HttpResult result, int afterPolls) {
    replies_[url] = {std::move(result), std::max(afterPolls, 1)};
}

void FakeHttpClient::setNoReply(const std::string& url) { replies_[url] = {std::nullopt, 1}; }

std::shared_ptr<HttpCall> FakeHttpClient::send(HttpRequest request) {
    requests_.push_back(request);
    auto call = std::make_shared<HttpCall>(std::move(request));
    // A URL with no reply set fails at the next poll.
    Pending pending{call, polls_ + 1, HttpResult::failure("no reply is set for " + call->request().url)};
    if (const auto it = replies_.find(call->request().url); it != replies_.end()) {
        // Sent after 3 polls with afterPolls 2, a request is due at poll 5.
        pending.duePoll = it->second.result ? std::optional(polls_ + it->second.afterPolls) : std::nullopt;
        if (it->second.result) pending.result = *it->second.result;
    }
    pending_.push_back(std::move(pending));
    return call;
}

void FakeHttpClient::poll() {
    ++polls_;
    std::erase_if(pending_, [&](Pending& p) {
        const auto call = p.call.lock();
        if (!call) return true;
        if (!p.duePoll || *p.duePoll > polls_) return false;
        call->complete(std::move(p.result));
        return true;
    });
}

}  // namespace vantoro
