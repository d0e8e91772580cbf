#include "platform/services/local_games_service.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <spdlog/spdlog.h>

namespace vantoro {

LocalGamesService::LocalGamesService(LocalGamesOptions options) : options_(options) {
    options_.answerAfterPolls = std::max(options_.answerAfterPolls, 1);
}

void LocalGamesService::authenticate(AuthHandler handler) {
    ++requests_;
    const auto due = polls_ + static_cast<std::uint64_t>(options_.answerAfterPolls);
    pending_.push_back({due, options_.succeed, std::move(handler)});
}

void LocalGamesService::poll() {
    ++polls_;
    // A handler may ask again; its request waits for a later poll, so take the due ones out first.
    std::vector<Pending> due;
    while (!pending_.empty() && pending_.front().duePoll <= polls_) {
        due.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    for (auto& p : due) {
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
