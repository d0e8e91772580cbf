// Character counting on UTF-8 text, so limits and deletions never split a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantoro::utf8 {

// Number of characters; a stray continuation or truncated sequence counts as one character per lead byte.
[[nodiscard]] std::size_t length(std::string_view s);
// The first `maxChars` characters.
[[nodiscard]] std::string_view prefix(std::string_view s, std::size_t maxChars);
// Removes the last character, if any.
void popBack(std::string& s);

}  // namespace vantoro::utf8
