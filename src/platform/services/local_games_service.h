// A local stand-in for the games service: every request is answered a set number of polls later with a
// configured outcome, so sign-in never completes inside the frame that asked for it.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/services/games_service.h"

namespace vantoro {

struct LocalGamesOptions {
    bool succeed = true;
    // Polls from the request to its answer; at least 1.
    int answerAfterPolls = 1;
};

class LocalGamesService final : public GamesService {
public:
    explicit LocalGamesService(LocalGamesOptions options = {});

    void authenticate(AuthHandler handler) override;
    [[nodiscard]] bool isSignedIn() const override { return signedIn_; }
    void poll() override;

    // Applies to requests made from now on.
    void setOutcome(bool succeed) { options_.succeed = succeed; }
    [[nodiscard]] int requestCount() const { return requests_; }
    [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::uint64_t duePoll;
        bool succeed;
        AuthHandler handler;
    };

    LocalGamesOptions options_;
    bool signedIn_ = false;
    int requests_ = 0;
    std::uint64_t polls_ = 0;
    std::deque<Pending> pending_;
};

}  // namespace vantoro
