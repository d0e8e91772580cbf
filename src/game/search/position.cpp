/*
 * Builds positions from move text or stones, finds fours and the cells that would complete one,
 * and filters out moves that lose at once. winningCells does the line arithmetic that
 * nonLosingMoves applies to the other side's stones. The mirror functions reverse the order of the
 * seven-bit column groups.
 */
#include "game/search/position.h"

#include <algorithm>

namespace vantoro::search {

std::optional<Position> Position::fromMoves(std::string_view moves) {
    if (moves.size() > static_cast<std::size_t>(kCells)) return std::nullopt;
    Position p;
    for (const char ch : moves) {
        const int column = ch - '1';
        if (column < 0 || column >= kWidth || !p.canPlay(column) || p.isWinningMove(column)) return std::nullopt;
        p.play(column);
    }
    // A full grid is a draw: decided.
    if (p.moves() == kCells) return std::nullopt;
    return p;
}

Position Position::fromStones(Bitboard sideToMove, Bitboard otherSide) {
    Position p;
    p.current_ = sideToMove;
    p.mask_ = sideToMove | otherSide;
    p.moves_ = std::popcount(p.mask_);
    return p;
}

Bitboard Position::nonLosingMoves() const {
    Bitboard open = possible();
    const Bitboard threats = winningCells(otherSide(), mask_);
    const Bitboard forced = open & threats;
    if (forced != 0) {
        if ((forced & (forced - 1)) != 0) return 0;  // two cells to block at once
        open = forced;
    }
    // A threat shifted down one bit is the cell right under it; a stone there would let the other
    // side play the winning cell on top. A forced block that is such a cell leaves 0.
    return open & ~(threats >> 1);
}

std::uint64_t Position::mirrorKey() const {
    const std::uint64_t k = key();
    std::uint64_t mirror = 0;
    for (int c = 0; c < kWidth; ++c) {
        // The key's sum never carries out of a column, at most 63 + 63 = 126 in seven bits, so
        // whole groups can be moved.
        const std::uint64_t group = (k >> (c * (kHeight + 1))) & ((1u << (kHeight + 1)) - 1);
        mirror |= group << ((kWidth - 1 - c) * (kHeight + 1));
    }
    return mirror;
}

std::uint64_t Position::canonicalKey() const { return std::min(key(), mirrorKey()); }

Position Position::mirrored() const {
    auto flip = [](Bitboard b) {
        Bitboard out = 0;
        for (int c = 0; c < kWidth; ++c) {
            const Bitboard group = (b >> (c * (kHeight + 1))) & ((1u << (kHeight + 1)) - 1);
            out |= group << ((kWidth - 1 - c) * (kHeight + 1));
        }
        return out;
    };
    Position p;
    p.current_ = flip(current_);
    p.mask_ = flip(mask_);
    p.moves_ = moves_;
    return p;
}

bool Position::hasFour(Bitboard stones) {
    // One shift per direction: vertical 1, horizontal H+1, the two diagonals H and H+2.
    for (const int shift : {1, kHeight + 1, kHeight, kHeight + 2}) {
        // Stones in bits 0 to 3 with shift 1 give pairs 0 to 2; pairs 0 and 2 together make the
        // four.
        const Bitboard pairs = stones & (stones >> shift);
        if ((pairs & (pairs >> (2 * shift))) != 0) return true;
    }
    return false;
}

Bitboard Position::winningCells(Bitboard stones, Bitboard mask) {
    // Vertical: three stones right below.
    Bitboard r = (stones << 1) & (stones << 2) & (stones << 3);
    // The other three directions: the gap at either end of three, or inside as 2 + 1 and 1 + 2.
    for (const int shift : {kHeight + 1, kHeight, kHeight + 2}) {
        // Two stones one and two steps below the gap; the third lies three steps below or one step
        // above.
        Bitboard pair = (stones << shift) & (stones << (2 * shift));
        r |= pair & (stones << (3 * shift));
        r |= pair & (stones >> shift);
        pair = (stones >> shift) & (stones >> (2 * shift));
        r |= pair & (stones << shift);
        r |= pair & (stones >> (3 * shift));
    }
    return r & (kBoard ^ mask);
}

}  // namespace vantoro::search
