/*
 * Numbers each request, starts it on the transport and matches replies to calls by that number.
 * calls_ holds weak pointers, so a request lasts only while someone else keeps its call. send()
 * completes nothing itself; poll() and the destructor do.
 */
#include "platform/backends/web/fetch_http_client.h"

#include <utility>

#include "platform/http/form_encoding.h"
#include "platform/services/system_services.h"

namespace vantoro {

namespace {

// A transport error wins over any status. Only 200 to 299 is success: 204 is ok, 304 an error
// status that keeps its body.
HttpResult resultOf(FetchReply reply) {
    if (!reply.error.empty()) return HttpResult::failure(std::move(reply.error));
    if (reply.status < 200 || reply.status > 299) return HttpResult::errorStatus(reply.status, std::move(reply.body));
    return HttpResult::ok(std::move(reply.body), reply.status);
}

}  // namespace

FetchHttpClient::FetchHttpClient(std::unique_ptr<FetchTransport> transport, FetchOptions options)
    : transport_(std::move(transport)), options_(options) {}

FetchHttpClient::~FetchHttpClient() {
    for (auto& [id, weak] : calls_) {
        transport_->abandon(id);
        if (const auto call = weak.lock()) call->complete(HttpResult::failure("the HTTP client was shut down"));
    }
    for (auto& [weak, problem] : refused_)
        if (const auto call = weak.lock()) call->complete(HttpResult::failure(problem));
}

std::shared_ptr<HttpCall> FetchHttpClient::send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>(std::move(request));
    const HttpRequest& r = call->request();
    // The form carries the device id: it goes to a web address or nowhere.
    if (!isWebUrl(r.url)) {
        refused_.emplace_back(call, "not an http or https address: " + printableUrl(r.url));
        return call;
    }
    const int id = nextId_++;
    calls_.emplace(id, call);
    transport_->start(id, r, r.method == HttpMethod::Post ? encodeForm(r.form) : std::string(), options_);
    return call;
}

void FetchHttpClient::poll() {
    // The list is emptied before any call completes, so a send() made in response can add a
    // refusal without disturbing this loop.
    for (auto& [weak, problem] : std::exchange(refused_, {}))
        if (const auto call = weak.lock()) call->complete(HttpResult::failure(problem));
    // Drops requests whose call is gone before taking replies, so the browser stops work nobody
    // waits for.
    std::erase_if(calls_, [&](const auto& entry) {
        if (!entry.second.expired()) return false;
        transport_->abandon(entry.first);
        return true;
    });
    for (auto& reply : transport_->takeReplies()) {
        // Extracting removes the entry before the call completes; a reply with an unknown id is
        // skipped.
        auto node = calls_.extract(reply.id);
        if (!node) continue;
        if (const auto call = node.mapped().lock()) call->complete(resultOf(std::move(reply)));
    }
}

}  // namespace vantoro
