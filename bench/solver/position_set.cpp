/*
 * Reads a set line by line and gives up on the whole set at the first line that does not parse.
 */
#include "position_set.h"

#include <fstream>
#include <stdexcept>

namespace vantoro::bench {

std::vector<SetPosition> loadPositionSet(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<SetPosition> set;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const auto position = search::Position::fromMoves(line);
        if (!position)
            throw std::runtime_error(file.string() + ":" + std::to_string(lineNumber) + ": \"" + line +
                                     "\" is not a legal, undecided position");
        set.push_back({line, *position});
    }
    // The bench divides by the count and reads the largest entry, so an empty set must stop here.
    if (set.empty()) throw std::runtime_error(file.string() + " holds no positions");
    return set;
}

}  // namespace vantoro::bench
