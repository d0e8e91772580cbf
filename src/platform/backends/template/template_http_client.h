// Web requests for a port without a transport yet: each request fails at the next poll, the soonest the
// contract lets a call finish, so callers take their failure path at once.
#pragma once

#include <memory>
#include <vector>

#include "platform/backends/template/not_available.h"
#include "platform/http/http_client.h"

namespace vantoro {

class TemplateHttpClient final : public HttpClient {
public:
    explicit TemplateHttpClient(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

    [[nodiscard]] std::shared_ptr<HttpCall> send(HttpRequest request) override;
    // Fails what was sent; nothing to report, since this is the answer itself.
    void poll() override;

private:
    NotAvailable& notAvailable_;
    std::vector<std::weak_ptr<HttpCall>> pending_;
};

}  // namespace vantoro
