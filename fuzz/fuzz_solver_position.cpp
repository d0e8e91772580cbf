// Position::fromMoves on arbitrary bytes. A position it accepts has one stone per move and no four, and
// agrees with its moves played again, with its stones, and with its mirror image; one it refuses, when
// made of columns alone, holds a full column, a four or a full grid on the way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/search/position.h"

namespace {

using vantoro::fuzz::require;
using vantoro::search::Position;

std::string mirrored(std::string_view moves) {
    std::string out(moves);
    for (char& ch : out) ch = static_cast<char>('8' - (ch - '0'));
    return out;
}

void checkAccepted(std::string_view moves, const Position& p) {
    require(p.moves() == static_cast<int>(moves.size()), "a stone count other than the moves");
    require(!Position::hasFour(p.sideToMove()) && !Position::hasFour(p.otherSide()), "an accepted four");
    Position replay;
    for (const char ch : moves) {
        const int column = ch - '1';
        require(column >= 0 && column < Position::kWidth, "an accepted character that is no column");
        require(replay.canPlay(column) && !replay.isWinningMove(column), "an accepted move that ends the game");
        replay.play(column);
    }
    require(replay.key() == p.key(), "replaying the moves gives another key");
    require(Position::fromStones(p.sideToMove(), p.otherSide()).key() == p.key(), "the stones give another key");
    require(p.mirrored().key() == p.mirrorKey(), "the mirror image's key is not the mirror key");
    require(p.mirrored().mirrorKey() == p.key(), "mirroring twice changes the key");
    require(p.canonicalKey() == p.mirrored().canonicalKey(), "a mirror image with another canonical key");
    const auto mirror = Position::fromMoves(mirrored(moves));
    require(mirror && mirror->key() == p.mirrorKey(), "the mirrored moves give another position");
    require((p.nonLosingMoves() & ~p.possible()) == 0, "a non-losing move that is no next cell");
}

void checkRefusedColumns(std::string_view moves) {
    Position replay;
    for (const char ch : moves) {
        const int column = ch - '1';
        if (!replay.canPlay(column)) return;
        // hasFour, not isWinningMove: the two ways of seeing a four must agree.
        const std::uint64_t dropped = replay.possible() & Position::columnMask(column);
        if (Position::hasFour(replay.sideToMove() | dropped)) return;
        replay.play(column);
    }
    require(replay.moves() == Position::kCells, "refused moves that stay legal and undecided");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view moves(reinterpret_cast<const char*>(data), size);
    if (const auto p = Position::fromMoves(moves)) {
        checkAccepted(moves, *p);
        return 0;
    }
    const bool columnsOnly = moves.find_first_not_of("1234567") == std::string_view::npos;
    if (columnsOnly && moves.size() <= static_cast<std::size_t>(Position::kCells)) checkRefusedColumns(moves);
    return 0;
}
