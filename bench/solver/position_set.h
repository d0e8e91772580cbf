// A set of positions the benchmark solves: a text file of one position a line, as vantoro-solver
// --make-positions prints them (the columns played from the empty board; an empty line is the empty board).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/search/position.h"

namespace vantoro::bench {

struct SetPosition {
    std::string moves;
    search::Position position;
};

// The positions of `file`, in order. Throws std::runtime_error, naming the file and line, when the file
// cannot be read or a line is not a legal, undecided position.
[[nodiscard]] std::vector<SetPosition> loadPositionSet(const std::filesystem::path& file);

}  // namespace vantoro::bench
