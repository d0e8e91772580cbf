/*
 * Each game alternates the perfect level with random replies on one position, recording every
 * reply of the level, until a move completes four or the board is full.
 */
#include "perfect_games.h"

#include "game/search/levels.h"
#include "game/search/position.h"
#include "game/search/solver.h"
#include "platform/engine/random.h"
#include "stopwatch.h"

namespace vantoro::bench {

namespace {

using search::Position;

int randomColumn(const Position& p, Random& random) {
    std::vector<int> open;
    for (int c = 0; c < Position::kWidth; ++c)
        if (p.canPlay(c)) open.push_back(c);
    // The index needs range to leave out its upper bound, and at least one open column, which
    // holds because a full board ends the game.
    return open[static_cast<std::size_t>(random.range(0, static_cast<int>(open.size())))];
}

}  // namespace

PerfectGames playPerfectGames(int games, std::uint64_t seed, const std::shared_ptr<const search::OpeningBook>& book) {
    PerfectGames result;
    for (int g = 0; g < games; ++g) {
        Random random(seed + static_cast<std::uint64_t>(g));
        search::Solver solver;
        solver.setBook(book);
        // In game 1 the parity is 1, so the level moves when the stone count is odd, that is,
        // second.
        const int perfectParity = g % 2;
        Position p;
        std::string moves;
        for (;;) {
            const bool perfectToMove = p.moves() % 2 == perfectParity;
            int column = 0;
            if (perfectToMove) {
                const std::uint64_t nodesBefore = solver.nodes();
                const Stopwatch watch;
                column = search::chooseColumn(search::Level::Perfect, p, random, &solver);
                result.replies.push_back({moves, watch.seconds(), solver.nodes() - nodesBefore});
            } else {
                column = randomColumn(p, random);
            }
            // Tested before the move is played, so a four made in the last cell counts as a win or
            // loss, not a draw.
            if (p.isWinningMove(column)) {
                ++(perfectToMove ? result.won : result.lost);
                break;
            }
            p.play(column);
            moves += static_cast<char>('1' + column);
            if (p.moves() == Position::kCells) {
                ++result.drawn;
                break;
            }
        }
    }
    return result;
}

}  // namespace vantoro::bench
