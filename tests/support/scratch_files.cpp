/*
 * Finds the running test's scratch folder and writes files byte for byte, embedded zeros included,
 * replacing whatever a file held before.
 */
#include "support/scratch_files.h"

#include <fstream>

#include "support/scratch_home.h"

namespace vantoro::test_support {

std::filesystem::path scratchFolder() { return ScratchHome::current()->path(); }

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vantoro::test_support
