/*
 * Queues calls as weak references and fails the surviving ones at the next poll, so a call its
 * caller dropped is skipped.
 */
#include "platform/http/offline_http_client.h"

#include <utility>

namespace vantoro {

std::shared_ptr<HttpCall> OfflineHttpClient::send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>(std::move(request));
    pending_.push_back(call);
    return call;
}

void OfflineHttpClient::poll() {
    for (const auto& weak : pending_)
        if (const auto call = weak.lock()) call->complete(HttpResult::failure("the network is not reachable"));
    pending_.clear();
}

}  // namespace vantoro
