// The font files fontconfig found for a list of families, kept in the user's cache folder between runs: a
// start that finds them all still in place skips fontconfig's set-up, which costs milliseconds and megabytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantoro {

// $XDG_CACHE_HOME/vantoro/font-files.json, else ~/.cache/vantoro/font-files.json; empty with neither set.
[[nodiscard]] std::filesystem::path fontFileCachePath();

// The files cached for exactly these families, in their order; none when the cache is missing, damaged,
// written for other families, or names a file that is no longer there.
[[nodiscard]] std::optional<std::vector<std::string>> readFontFileCache(const std::filesystem::path& cache,
                                                                        const std::vector<std::string>& families);

// Writes the cache whole or not at all: a temporary file beside it, renamed over it. False when it could not.
bool writeFontFileCache(const std::filesystem::path& cache, const std::vector<std::string>& families,
                        const std::vector<std::string>& files);

}  // namespace vantoro
