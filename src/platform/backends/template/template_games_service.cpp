/*
 * Queues sign-in handlers and answers them from poll, not from inside authenticate, so a caller
 * has returned before its handler runs.
 */
#include "platform/backends/template/template_games_service.h"

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

namespace vantoro {

void TemplateGamesService::authenticate(AuthHandler handler) {
    notAvailable_.report("games service", "authenticate");
    pending_.push_back(std::move(handler));
}

bool TemplateGamesService::isSignedIn() const {
    notAvailable_.report("games service", "signed in");
    return false;
}

void TemplateGamesService::poll() {
    // A handler may ask again; its request waits for the next poll.
    for (AuthHandler& handler : std::exchange(pending_, {})) {
        if (!handler) continue;
        // Caught per handler: the queue is already emptied, so an escaping exception would leave
        // the later handlers unanswered.
        try {
            handler(false);
        } catch (const std::exception& e) {
            spdlog::error("games service: a sign-in handler failed: {}", e.what());
        }
    }
}

}  // namespace vantoro
