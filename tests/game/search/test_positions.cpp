/*
 * Makes positions for the search tests from a drawn grid or from random play, and turns move
 * strings into their mirror image. The move strings use '1' to '7' for the columns, so the result
 * of randomMoves can go straight into mirrorMoves.
 */
#include "test_positions.h"

#include <stdexcept>
#include <vector>

namespace vantoro::search_test {

using search::Bitboard;
using search::Position;

Position fromRows(const std::array<std::string_view, Position::kHeight>& rows) {
    Bitboard mover = 0;
    Bitboard other = 0;
    for (int row = 0; row < Position::kHeight; ++row) {
        // The drawing starts at the top while rows count from the bottom, so row 0 reads the last
        // line, rows[5].
        const std::string_view line = rows[static_cast<std::size_t>(Position::kHeight - 1 - row)];
        for (int column = 0; column < Position::kWidth; ++column) {
            const char cell = line.at(static_cast<std::size_t>(column));
            if (cell == 'x') mover |= Position::cell(column, row);
            if (cell == 'o') other |= Position::cell(column, row);
        }
    }
    return Position::fromStones(mover, other);
}

std::string randomMoves(Random& random, int stones) {
    if (stones >= Position::kCells) throw std::invalid_argument("a full grid is decided");
    // A game that runs out of moves that do not complete four starts again.
    for (;;) {
        Position p;
        std::string moves;
        while (static_cast<int>(moves.size()) < stones) {
            std::vector<int> open;
            for (int c = 0; c < Position::kWidth; ++c)
                if (p.canPlay(c) && !p.isWinningMove(c)) open.push_back(c);
            if (open.empty()) break;
            // The upper end of range is excluded, so the draw is a valid index.
            const int c = open[static_cast<std::size_t>(random.range(0, static_cast<int>(open.size())))];
            p.play(c);
            moves += static_cast<char>('1' + c);
        }
        // A game that got stuck left the loop short of stones and fails this check.
        if (static_cast<int>(moves.size()) == stones) return moves;
    }
}

std::string mirrorMoves(std::string_view moves) {
    std::string mirrored(moves);
    // For example '3' becomes '8' - 3, which is '5', and '4' stays in the centre.
    for (char& ch : mirrored)
        if (ch >= '1' && ch <= '7') ch = static_cast<char>('8' - (ch - '0'));
    return mirrored;
}

}  // namespace vantoro::search_test
