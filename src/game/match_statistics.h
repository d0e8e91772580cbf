// The record of finished matches as the match keeps it: which row a match counts in and what one more
// result does to that row.
#pragma once

#include <cstdint>
#include <string>

#include "game/search/levels.h"
#include "platform/settings/statistics.h"

namespace vantoro {

// From the counted side: the player against the device, the first name between two players.
enum class MatchResult : std::uint8_t { Won, Lost, Drawn };

inline constexpr std::string_view kTwoPlayersRow = "two_players";

// The row of the opponent: the device's level key, or "two_players".
[[nodiscard]] std::string statisticsRow(bool againstDevice, search::Level level);
// `record` with one more match: played, the result's count, the winning streak and the best one.
[[nodiscard]] PlayRecord withResult(PlayRecord record, MatchResult result);

}  // namespace vantoro
