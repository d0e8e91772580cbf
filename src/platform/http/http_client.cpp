/*
 * Builds requests and the three kinds of result, and lets a client settle a call through
 * complete().
 */
#include "platform/http/http_client.h"

#include <utility>

namespace vantoro {

HttpRequest HttpRequest::get(std::string url) { return {HttpMethod::Get, std::move(url), {}}; }

HttpRequest HttpRequest::post(std::string url, Form form) {
    return {HttpMethod::Post, std::move(url), std::move(form)};
}

HttpResult HttpResult::ok(std::string body, int status) { return {true, status, std::move(body), {}}; }

HttpResult HttpResult::errorStatus(int status, std::string body) {
    return {false, status, std::move(body), "HTTP status " + std::to_string(status)};
}

HttpResult HttpResult::failure(std::string error) { return {false, 0, {}, std::move(error)}; }

void HttpCall::complete(HttpResult result) {
    // A later result is dropped, so what a caller read once done() was true does not change under
    // it.
    if (done_) return;
    result_ = std::move(result);
    done_ = true;
}

}  // namespace vantoro
