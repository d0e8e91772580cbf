// The score since the game started, kept for the life of the process: one tally against the device, one
// between two players that starts again whenever the two names change.
#pragma once

#include <string>
#include <string_view>

#include "game/match_statistics.h"

namespace vantoro::running_score {

// `first` is the player against the device and the first name between two players.
struct Tally {
    int first = 0;
    int second = 0;
    int drawn = 0;
};

[[nodiscard]] Tally& againstDevice();
// The two-player tally of these names, from 0 – 0 when they differ from the last names seen.
[[nodiscard]] Tally& betweenPlayers(std::string_view firstName, std::string_view secondName);
// The two-player tally as it stands, whatever the names.
[[nodiscard]] const Tally& lastBetweenPlayers();
void record(Tally& tally, MatchResult result);
// Back to nothing played, as at the start of the process.
void reset();

}  // namespace vantoro::running_score
