/*
 * Judges a path by its text alone, one segment at a time, and never touches the disk.
 */
#include "platform/assets/asset_files.h"

namespace vantoro {

bool isAssetPath(std::string_view relativePath) {
    // The explicit length 3 keeps the NUL in the set; a plain literal would end before it.
    if (relativePath.empty() || relativePath.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = relativePath.find('/', start);
        const std::string_view segment = relativePath.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace vantoro
