// The player's record of finished matches, one row for each opponent: the device's levels by their keys
// and the two-player matches.
#pragma once

#include <compare>
#include <functional>
#include <map>
#include <string>

namespace vantoro {

struct PlayRecord {
    int played = 0;
    int won = 0;
    int lost = 0;
    int drawn = 0;
    int streak = 0;      // matches won in a row, up to the latest
    int bestStreak = 0;  // the longest such run so far
    auto operator<=>(const PlayRecord&) const = default;
};

using Statistics = std::map<std::string, PlayRecord, std::less<>>;

}  // namespace vantoro
