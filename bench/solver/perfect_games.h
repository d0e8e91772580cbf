// The perfect level as a player meets it: seeded games against random replies, every reply of the level
// timed, so its figures cover the positions play reaches rather than a chosen set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantoro::search {
class OpeningBook;
}

namespace vantoro::bench {

struct PerfectReply {
    std::string moves;  // the position it answered
    double seconds;
    std::uint64_t nodes;  // of the solver's search; 0 when the book alone gave the move
};

struct PerfectGames {
    std::vector<PerfectReply> replies;
    int won = 0, drawn = 0, lost = 0;  // for the perfect level
};

// `games` games, the perfect level moving first in the even ones and second in the odd ones; game g draws
// from the seed `seed + g`, both the random side's moves and the level's choice among equal best moves.
// One solver with `book` plays each game, its table kept from move to move as in a match.
[[nodiscard]] PerfectGames playPerfectGames(int games, std::uint64_t seed,
                                            const std::shared_ptr<const search::OpeningBook>& book);

}  // namespace vantoro::bench
