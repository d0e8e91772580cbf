// Files a test lays out in its scratch home.
#pragma once

#include <filesystem>
#include <string_view>

namespace vantoro::test_support {

// The running test's scratch home.
[[nodiscard]] std::filesystem::path scratchFolder();
// Writes `bytes` as the whole file, making the folders it lies in.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vantoro::test_support
