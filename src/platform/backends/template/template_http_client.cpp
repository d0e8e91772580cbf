/*
 * Holds each sent call until the next poll, which fails it with the text the log shows.
 */
#include "platform/backends/template/template_http_client.h"

#include <utility>

namespace vantoro {

std::shared_ptr<HttpCall> TemplateHttpClient::send(HttpRequest request) {
    notAvailable_.report("http", "send");
    auto call = std::make_shared<HttpCall>(std::move(request));
    // Kept as a weak pointer, so poll skips a call nobody holds.
    pending_.push_back(call);
    return call;
}

void TemplateHttpClient::poll() {
    for (const auto& weak : pending_)
        if (const auto call = weak.lock()) call->complete(HttpResult::failure(notAvailableText("http", "send")));
    pending_.clear();
}

}  // namespace vantoro
