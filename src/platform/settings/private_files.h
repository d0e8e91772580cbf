// The player's own files (settings, statistics, analytics) are readable by the player alone: the app's data
// folder is opened to its owner only and every file in it is created for its owner only.
#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vantoro {

// Creates `dir` and the folders above it as needed; the app's own folder, `dir` itself, is then entered by
// its owner only (an older, wider one is narrowed). The folders above keep what they have.
bool makePrivateFolder(const std::filesystem::path& dir, std::error_code& error);

// Makes `file` exist, readable and writable by its owner alone (an existing one is narrowed), so whatever
// opens it next, SQLite for one, never creates it with the process's wider default.
bool makePrivateFile(const std::filesystem::path& file, std::error_code& error);

// Opens `file` for appending, created owner-only; null with errno set when it cannot be.
[[nodiscard]] std::FILE* openPrivateForAppend(const std::filesystem::path& file);

}  // namespace vantoro
