// The moves of a match in the order they landed, and how far back an undo goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantoro {

struct PlayedMove {
    std::int32_t column = 0;
    std::int32_t row = 0;
    bool blue = false;  // the side that moved; against the device the player is blue
};

// How many of the latest moves an undo takes back: the last one between two players; against the device
// every move back to and including the player's latest, so the player is to move again, and none when
// the player has not moved yet.
[[nodiscard]] std::size_t movesToTakeBack(std::span<const PlayedMove> history, bool againstDevice);

}  // namespace vantoro
