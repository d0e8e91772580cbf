// What a line of text may take across in the game's fonts (assets/fonts.json), worked out without them: the
// GUI has no font at hand, yet a text field must keep what it shows inside its edges.
#pragma once

#include <string_view>

namespace vantoro::text_width {

// At least the width the painter gives `text` at `sizePx`: generous per character class (narrow marks,
// common Latin, capitals, the widest Latin letters, and anything else as wider than an em), with room for
// the rounding of small sizes.
[[nodiscard]] float bound(std::string_view text, float sizePx);
// The longest run of whole characters at the end (or the start) of `text` whose bound is within `width`.
[[nodiscard]] std::string_view tailWithin(std::string_view text, float sizePx, float width);
[[nodiscard]] std::string_view headWithin(std::string_view text, float sizePx, float width);

}  // namespace vantoro::text_width
