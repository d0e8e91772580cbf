// The games service for a port without one yet: the player is never signed in, and each request is
// answered "failed" at the next poll, so callers that wait for an answer get one.
#pragma once

#include <vector>

#include "platform/backends/template/not_available.h"
#include "platform/services/games_service.h"

namespace vantoro {

class TemplateGamesService final : public GamesService {
public:
    explicit TemplateGamesService(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

    void authenticate(AuthHandler handler) override;
    // False.
    [[nodiscard]] bool isSignedIn() const override;
    // Answers what was asked; nothing to report, since this is the answer itself.
    void poll() override;

private:
    NotAvailable& notAvailable_;
    std::vector<AuthHandler> pending_;
};

}  // namespace vantoro
