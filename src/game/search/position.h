// A position of the 7 x 6 grid as two bitboards, for search. Each column takes seven bits, bottom cell
// first, with one spare bit on top so that shifts never carry into the next column; `current` holds the
// stones of the side to move and `mask` every stone.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantoro::search {

using Bitboard = std::uint64_t;

class Position {
public:
    static constexpr int kWidth = 7;
    static constexpr int kHeight = 6;
    static constexpr int kCells = kWidth * kHeight;
    // A score counts from the side to move: 22 minus the stones the winner holds when it completes four,
    // positive for a win, negative for a loss, 0 for a draw. No game ends before a side's fourth stone.
    static constexpr int kMinScore = -kCells / 2 + 3;
    static constexpr int kMaxScore = (kCells + 1) / 2 - 3;

    // The empty board.
    Position() = default;

    // The position after `moves`, columns counted 1 to 7 from the left ("4453"; empty is the empty board).
    // None when a character is not such a digit, a column is full, or a move ends the game: the position
    // must be legal and still undecided.
    [[nodiscard]] static std::optional<Position> fromMoves(std::string_view moves);
    // A position from the stones of each side; the side to move is the one with no more stones than the
    // other. The stones must stand on each other in every column; not checked.
    [[nodiscard]] static Position fromStones(Bitboard sideToMove, Bitboard otherSide);
    // The bit of a cell, row 0 at the bottom.
    [[nodiscard]] static constexpr Bitboard cell(int column, int row) {
        return Bitboard{1} << (column * (kHeight + 1) + row);
    }

    [[nodiscard]] bool canPlay(int column) const { return (mask_ & topCell(column)) == 0; }
    // Drops a stone of the side to move into `column`, which must be playable.
    void play(int column) { playMove((mask_ + bottomCell(column)) & columnMask(column)); }
    // The same with the move's one bit, as `possible()` gives it.
    void playMove(Bitboard move) {
        current_ ^= mask_;
        mask_ |= move;
        ++moves_;
    }
    // Whether the side to move completes four by playing `column` (playable).
    [[nodiscard]] bool isWinningMove(int column) const {
        return (winningCells(current_, mask_) & possible() & columnMask(column)) != 0;
    }
    [[nodiscard]] bool canWinNext() const { return (winningCells(current_, mask_) & possible()) != 0; }
    // The moves (one bit each) that do not let the other side complete four at once: none when every move
    // does, the one forced block when there is one, and never the cell under one of its winning cells.
    [[nodiscard]] Bitboard nonLosingMoves() const;
    // The cells each column would take next.
    [[nodiscard]] Bitboard possible() const { return (mask_ + kBottom) & kBoard; }
    // For move ordering: how many cells the side to move would threaten after `move`.
    [[nodiscard]] int threatsAfter(Bitboard move) const { return std::popcount(winningCells(current_ | move, mask_)); }

    [[nodiscard]] int moves() const { return moves_; }
    [[nodiscard]] int height(int column) const { return std::popcount(mask_ & columnMask(column)); }
    [[nodiscard]] Bitboard sideToMove() const { return current_; }
    [[nodiscard]] Bitboard otherSide() const { return current_ ^ mask_; }
    // Unique for each position: below 2^49.
    [[nodiscard]] std::uint64_t key() const { return current_ + mask_; }
    // The key of the position seen in a mirror (column c as column 6 - c).
    [[nodiscard]] std::uint64_t mirrorKey() const;
    // The smaller of the two, so a position and its mirror image share one entry.
    [[nodiscard]] std::uint64_t canonicalKey() const;
    [[nodiscard]] Position mirrored() const;

    // Whether `stones` hold four in a line, in a constant number of steps.
    [[nodiscard]] static bool hasFour(Bitboard stones);
    // The empty cells that would complete four for the side holding `stones`.
    [[nodiscard]] static Bitboard winningCells(Bitboard stones, Bitboard mask);
    [[nodiscard]] static constexpr Bitboard columnMask(int column) {
        return ((Bitboard{1} << kHeight) - 1) << (column * (kHeight + 1));
    }

private:
    static constexpr Bitboard bottomCell(int column) { return Bitboard{1} << (column * (kHeight + 1)); }
    static constexpr Bitboard topCell(int column) { return Bitboard{1} << (kHeight - 1 + column * (kHeight + 1)); }
    // The bottom cell of every column, and every cell.
    static constexpr Bitboard kBottom = 0x0040810204081ULL;
    static constexpr Bitboard kBoard = kBottom * ((Bitboard{1} << kHeight) - 1);

    Bitboard current_ = 0;
    Bitboard mask_ = 0;
    int moves_ = 0;
};

}  // namespace vantoro::search
