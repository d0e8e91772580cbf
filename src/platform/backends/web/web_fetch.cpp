/*
 * Carries HTTP requests to the page's JavaScript and brings the replies back as FetchReply values.
 * A request goes out under the caller's id, and its reply waits on the JavaScript side until
 * takeReplies() drains the queue, so replies are matched by id. The transport holds no state of
 * its own, and the client made here owns it.
 */
#include "platform/backends/web/web_fetch.h"

#include <cstdlib>
#include <string>

extern "C" {
// web_fetch.library.js
void vantoro_fetch_start(int id, int post, const char* url, const char* body, int timeoutMs, int maxBytes);
void vantoro_fetch_abandon(int id);
int vantoro_fetch_replies_waiting();
int vantoro_fetch_next_reply(int* id, int* status, char** body, int* bodyLength, char** error);
}

namespace vantoro {

namespace {

class BrowserFetchTransport final : public FetchTransport {
public:
    void start(int id, const HttpRequest& request, const std::string& body, const FetchOptions& options) override {
        vantoro_fetch_start(id, request.method == HttpMethod::Post ? 1 : 0, request.url.c_str(), body.c_str(),
                            static_cast<int>(options.timeout.count()), static_cast<int>(options.maxReplyBytes));
    }

    void abandon(int id) override { vantoro_fetch_abandon(id); }

    std::vector<FetchReply> takeReplies() override {
        std::vector<FetchReply> replies;
        FetchReply reply;
        char* body = nullptr;
        int bodyLength = 0;
        char* error = nullptr;
        while (vantoro_fetch_next_reply(&reply.id, &reply.status, &body, &bodyLength, &error)) {
            // The length is given apart from the text, so a body with zero bytes inside is kept
            // whole.
            reply.body.assign(body, static_cast<std::size_t>(bodyLength));
            reply.error = error;
            // Both texts are this side's to free, once copied into the reply.
            std::free(body);
            std::free(error);
            replies.push_back(reply);
        }
        return replies;
    }

    [[nodiscard]] bool repliesWaiting() const override { return vantoro_fetch_replies_waiting() > 0; }
};

}  // namespace

std::unique_ptr<FetchHttpClient> makeFetchHttpClient(FetchOptions options) {
    return std::make_unique<FetchHttpClient>(std::make_unique<BrowserFetchTransport>(), options);
}

}  // namespace vantoro
