// Moving a settings file that cannot be used out of the way, keeping it for a later look.
#pragma once

#include <optional>
#include <string>

namespace vantoro {

// Renames `file` and its journal files to `<file>.corrupt-<seconds>` (with a count added when that name is
// taken), never over an existing file. The new name, or none with `error` set when the file stays where it is.
[[nodiscard]] std::optional<std::string> moveAside(const std::string& file, std::string& error);

}  // namespace vantoro
