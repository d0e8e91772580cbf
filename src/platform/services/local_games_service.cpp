/*
 * Queues each sign-in request with the poll number and clock time at which it falls due, and
 * answers it from poll(). The outcome is fixed when the request is made. Once signed in, the user
 * stays so: a later failed answer does not undo it.
 */
#include "platform/services/local_games_service.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <spdlog/spdlog.h>

namespace vantoro {

LocalGamesService::LocalGamesService(LocalGamesOptions options) : options_(options) {
    options_.answerAfterPolls = std::max(options_.answerAfterPolls, 1);
}

void LocalGamesService::answerOnClock(std::function<double()> clock, double seconds) {
    clock_ = std::move(clock);
    answerSeconds_ = clock_ ? std::max(seconds, 0.0) : 0.0;
}

void LocalGamesService::authenticate(AuthHandler handler) {
    ++requests_;
    // With 7 polls done and answerAfterPolls at 2, the answer is due in poll 9.
    const auto duePoll = polls_ + static_cast<std::uint64_t>(options_.answerAfterPolls);
    const double dueTime = clock_ ? clock_() + answerSeconds_ : 0.0;
    pending_.push_back({duePoll, dueTime, options_.succeed, std::move(handler)});
}

bool LocalGamesService::due(const Pending& p) const {
    return p.duePoll <= polls_ && (!clock_ || p.dueTime <= clock_());
}

void LocalGamesService::poll() {
    ++polls_;
    // A handler may ask again; its request waits for a later poll, so take the due ones out first.
    std::vector<Pending> answered;
    // Stops at the first request not yet due, so answers keep the order of the requests.
    while (!pending_.empty() && due(pending_.front())) {
        answered.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    for (auto& p : answered) {
        // Set before the handler runs, so a handler that calls isSignedIn() already sees the new
        // state.
        if (p.succeed) signedIn_ = true;
        if (!p.handler) continue;
        try {
            p.handler(p.succeed);
        } catch (const std::exception& e) {
            spdlog::error("games service: a sign-in handler failed: {}", e.what());
        }
    }
}

}  // namespace vantoro
