/*
 * Picks the statistics row for a match and folds one result into a copy of its record, which the
 * caller gets back.
 */
#include "game/match_statistics.h"

#include <algorithm>

namespace vantoro {

std::string statisticsRow(bool againstDevice, search::Level level) {
    return std::string(againstDevice ? search::levelKey(level) : kTwoPlayersRow);
}

PlayRecord withResult(PlayRecord record, MatchResult result) {
    ++record.played;
    switch (result) {
        case MatchResult::Won:
            ++record.won;
            ++record.streak;
            break;
        case MatchResult::Lost:
            ++record.lost;
            record.streak = 0;
            break;
        case MatchResult::Drawn:
            ++record.drawn;
            record.streak = 0;
            break;
    }
    // Runs after the switch so a new win counts: streak and best of 3 both become 4, and a later
    // loss keeps the 4.
    record.bestStreak = std::max(record.bestStreak, record.streak);
    return record;
}

}  // namespace vantoro
