// User-perceived characters (extended grapheme clusters, as Unicode's text segmentation defines them): a
// letter with its accents, a flag, a family emoji joined from several people each count as one, so a limit
// or a backspace never splits what the player sees as a single character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantoro::grapheme {

// The number of user-perceived characters in UTF-8 text.
[[nodiscard]] std::size_t count(std::string_view s);
// The first `maxCharacters` of them.
[[nodiscard]] std::string_view prefix(std::string_view s, std::size_t maxCharacters);
// Removes the last one, if any.
void popBack(std::string& s);

}  // namespace vantoro::grapheme
