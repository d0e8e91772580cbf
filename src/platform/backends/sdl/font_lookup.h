// Font families to font files through fontconfig, which is loaded only when a lookup is made: a start whose
// font cache holds (font_file_cache.h) neither sets fontconfig up nor maps its library.
#pragma once

#include <string>
#include <vector>

namespace vantoro {

// For each family, the file of an installed font of exactly that family (case aside), or "" when there is
// none: fontconfig answers every request with its nearest font, which may be another family altogether.
// All "" (with a log line) when fontconfig cannot be loaded.
[[nodiscard]] std::vector<std::string> findFontFiles(const std::vector<std::string>& families);

}  // namespace vantoro
