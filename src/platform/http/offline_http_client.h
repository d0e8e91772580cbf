// The client for a run without network (--offline) and the engine's stand-in when none is given: every
// request fails at the next poll, so nothing leaves the machine unless a real client was handed in.
#pragma once

#include <memory>
#include <vector>

#include "platform/http/http_client.h"

namespace vantoro {

class OfflineHttpClient final : public HttpClient {
public:
    [[nodiscard]] std::shared_ptr<HttpCall> send(HttpRequest request) override;
    void poll() override;
    [[nodiscard]] bool busy() const override { return !pending_.empty(); }

private:
    std::vector<std::weak_ptr<HttpCall>> pending_;
};

}  // namespace vantoro
