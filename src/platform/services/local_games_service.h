// A local stand-in for the games service: every request is answered a set number of polls later, and
// on a clock also a set time later, with a configured outcome, so sign-in never completes inside the
// frame that asked for it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/services/games_service.h"

namespace vantoro {

struct LocalGamesOptions {
    bool succeed = true;
    // Polls from the request to its answer; at least 1.
    int answerAfterPolls = 1;
};

class LocalGamesService final : public GamesService {
public:
    // About as long as a phone's games service takes to sign a returning player in.
    static constexpr double kSignInSeconds = 1.5;

    explicit LocalGamesService(LocalGamesOptions options = {});

    // Answers requests made from now on no sooner than `seconds` after them on `clock`. Given the game's
    // clock, the answers come through the frame loop at the same frames in every replay.
    void answerOnClock(std::function<double()> clock, double seconds = kSignInSeconds);

    void authenticate(AuthHandler handler) override;
    [[nodiscard]] bool isSignedIn() const override { return signedIn_; }
    void poll() override;
    [[nodiscard]] bool needsFrames() const override { return !pending_.empty(); }

    // Applies to requests made from now on.
    void setOutcome(bool succeed) { options_.succeed = succeed; }
    [[nodiscard]] int requestCount() const { return requests_; }
    [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::uint64_t duePoll;
        double dueTime;
        bool succeed;
        AuthHandler handler;
    };

    [[nodiscard]] bool due(const Pending& p) const;

    LocalGamesOptions options_;
    std::function<double()> clock_;
    double answerSeconds_ = 0;
    bool signedIn_ = false;
    int requests_ = 0;
    std::uint64_t polls_ = 0;
    std::deque<Pending> pending_;
};

}  // namespace vantoro
