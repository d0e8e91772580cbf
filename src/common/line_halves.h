// A line of text broken in two for a screen too narrow for the whole: at the space nearest its middle or,
// in a script written without spaces (kana, ideographs), between the characters nearest it that may part
// there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantoro::line_halves {

enum class Half : std::uint8_t { First, Second };

// Where `line` breaks: the first half is what comes before, the second what follows, a space between
// left out; a single word of letters does not break (its size, and an empty second half).
[[nodiscard]] std::size_t breakNearMiddle(std::string_view line);
[[nodiscard]] std::string_view part(std::string_view line, Half half);

}  // namespace vantoro::line_halves
