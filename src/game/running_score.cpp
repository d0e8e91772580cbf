/*
 * Keeps both tallies and the last pair of names in one function-local static, made on first use,
 * and hands out references into it, so a caller counts in place and reset clears what earlier
 * references show.
 */
#include "game/running_score.h"

namespace vantoro::running_score {

namespace {

struct Kept {
    Tally device;
    Tally players;
    std::string firstName;
    std::string secondName;
};

Kept& kept() {
    static Kept k;
    return k;
}

}  // namespace

Tally& againstDevice() { return kept().device; }

Tally& betweenPlayers(std::string_view firstName, std::string_view secondName) {
    Kept& k = kept();
    // Order counts: the same names swapped start again from zero.
    if (k.firstName != firstName || k.secondName != secondName) {
        k.players = {};
        k.firstName = firstName;
        k.secondName = secondName;
    }
    return k.players;
}

const Tally& lastBetweenPlayers() { return kept().players; }

void record(Tally& tally, MatchResult result) {
    switch (result) {
        case MatchResult::Won: ++tally.first; break;
        case MatchResult::Lost: ++tally.second; break;
        case MatchResult::Drawn: ++tally.drawn; break;
    }
}

void reset() { kept() = {}; }

}  // namespace vantoro::running_score
