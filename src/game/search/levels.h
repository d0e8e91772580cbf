// The device's levels of play, from the random device up to perfect play, and what a hint says.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/search/position.h"
#include "platform/engine/random.h"

namespace vantoro::search {

class Solver;

enum class Level : std::uint8_t { Random, Easy, Medium, Hard, Perfect };

// The stored setting that holds the level's key; an absent or unknown value means Level::Random.
inline constexpr std::string_view kLevelSetting = "ai_level";

inline constexpr std::array<Level, 5> kLevels{Level::Random, Level::Easy, Level::Medium, Level::Hard, Level::Perfect};

// The stored and command-line name ("random", "easy", ...).
[[nodiscard]] std::string_view levelKey(Level level);
// The name a player reads ("Random", "Easy", ...).
[[nodiscard]] std::string_view levelTitle(Level level);
[[nodiscard]] std::optional<Level> levelFromKey(std::string_view key);
// "random, easy, medium, hard, perfect", for messages.
[[nodiscard]] std::string levelKeyList();
// Whether the level searches, and so needs a worker thread (and, for perfect, the table and the book).
[[nodiscard]] constexpr bool levelSearches(Level level) {
    return level == Level::Medium || level == Level::Hard || level == Level::Perfect;
}

// Plies of the bounded search of the two middle levels.
inline constexpr int kMediumDepth = 3;
inline constexpr int kHardDepth = 8;

// The column the device plays in `position` (undecided) at `level`, drawing what it leaves to chance from
// `random`. Random draws one open column, as the match always has. Perfect needs `solver`; the others
// ignore it. May throw SearchStopped from a solver or bounded search whose stop flag was raised.
[[nodiscard]] int chooseColumn(Level level, const Position& position, Random& random, Solver* solver,
                               const std::atomic<bool>* stop = nullptr);

// An answer at once, for a search cut short: a win in one, else the block of one, else the most central
// move that hands the other side no four.
[[nodiscard]] int quickColumn(const Position& position);

// What the best move leads to, in moves of the side to move: "wins in 3", "draw", "loses in 5".
[[nodiscard]] std::string describeScore(int score, int stonesPlayed);
// The moves of the side to move until the game ends its way under perfect play; 0 for a draw.
[[nodiscard]] int movesToEnd(int score, int stonesPlayed);

}  // namespace vantoro::search
